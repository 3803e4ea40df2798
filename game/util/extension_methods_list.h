#pragma once
// ExtensionMethodsList: operations on any list (std::vector). Misuse (an index or offset out
// of range) is one error line in the log and leaves the list as it was. Random draws come
// from the engine's one random source.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace game {

class ExtensionMethodsList {
 public:
  // Exchanges two elements.
  template <class T>
  static void Swap(std::vector<T>& list, int firstIndex, int secondIndex) {
    const int count = Count(list);
    if (firstIndex < 0 || secondIndex < 0) {
      engine::Log::Error("Can't swap indexes, negative index : {}", std::min(firstIndex, secondIndex));
      return;
    }
    if (firstIndex >= count || secondIndex >= count) {
      engine::Log::Error("Can't swap indexes, the list is out of range : {} > {}", std::max(firstIndex, secondIndex),
                         count);
      return;
    }
    std::iter_swap(list.begin() + firstIndex, list.begin() + secondIndex);
  }

  // Swaps every index with one drawn from the whole list. Not uniform (n^n paths onto n!
  // orders); MathUtils::Shuffle is the fair one.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    const int count = Count(list);
    for (int i = 0; i < count; ++i) Swap(list, i, engine::Random::Range(0, count));
  }

  // Rotates by `offset` places: positive moves the last `offset` elements, in order, to the
  // front; negative moves the first -offset to the end. The magnitude must be below the count.
  template <class T>
  static void Shift(std::vector<T>& list, int offset) {
    if (offset == 0) return;
    const int64_t magnitude = offset < 0 ? -static_cast<int64_t>(offset) : offset;
    if (magnitude >= static_cast<int64_t>(list.size())) {
      engine::Log::Error("Can't shift, the list does not have enough elements");
      return;
    }
    const auto places = static_cast<std::ptrdiff_t>(magnitude);
    if (offset > 0) std::rotate(list.begin(), list.end() - places, list.end());
    else std::rotate(list.begin(), list.begin() + places, list.end());
  }

  // An element at a uniformly drawn index; a default value for an empty list.
  template <class T>
  static T GetRandomValue(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<size_t>(engine::Random::Range(0, Count(list)))];
  }

  // `amount` different elements (by position), drawn one by one; none when there are fewer.
  template <class T>
  static std::optional<std::vector<T>> GetDistinctRandomValues(const std::vector<T>& source, int amount) {
    if (amount > Count(source)) return std::nullopt;
    std::vector<T> pool = source;
    std::vector<T> drawn;
    for (int i = 0; i < amount; ++i) {
      const auto index = static_cast<std::ptrdiff_t>(engine::Random::Range(0, Count(pool)));
      drawn.push_back(std::move(pool[static_cast<size_t>(index)]));
      pool.erase(pool.begin() + index);
    }
    return drawn;
  }

  // True when every element of `values` occurs in `source` (repeats need not repeat there).
  template <class T>
  static bool ContainsAll(const std::vector<T>& source, const std::vector<T>& values) {
    std::vector<T> missing = values;
    for (const T& value : values) {
      if (std::find(source.begin(), source.end(), value) == source.end()) continue;
      if (auto at = std::find(missing.begin(), missing.end(), value); at != missing.end()) missing.erase(at);
    }
    return missing.empty();
  }

  // Exchanges two inclusive index ranges, [baseFirst, baseSecond] and [destFirst,
  // destSecond], which may differ in length: the elements between them stay in order and
  // move over as needed. Refused (logged): an index outside the list, a range given back to
  // front, overlapping ranges.
  template <class T>
  static void SwapRange(std::vector<T>& list, int baseFirstIndex, int baseSecondIndex, int destFirstIndex,
                        int destSecondIndex) {
    const int count = Count(list);
    const int lowest = std::min({baseFirstIndex, baseSecondIndex, destFirstIndex, destSecondIndex});
    const int highest = std::max({baseFirstIndex, baseSecondIndex, destFirstIndex, destSecondIndex});
    if (lowest < 0) {
      engine::Log::Error("Can't swap index range, negative index : {}", lowest);
      return;
    }
    if (highest >= count) {
      engine::Log::Error("Can't swap index range, the list is out of range : {} > {}", highest, count);
      return;
    }
    if (baseSecondIndex < baseFirstIndex || destSecondIndex < destFirstIndex) {
      engine::Log::Error("Can't swap index range, baseFirstIndex < baseSecondIndex OR destFirstIndex < destSecondIndex");
      return;
    }
    if (baseFirstIndex <= destSecondIndex && destFirstIndex <= baseSecondIndex) {
      engine::Log::Error("Can't swap index range, the ranges overlap");
      return;
    }
    // Name the earlier range a and the later b: the list becomes before, b, between, a, after.
    const bool baseFirst = baseFirstIndex < destFirstIndex;
    const auto a1 = static_cast<std::ptrdiff_t>(baseFirst ? baseFirstIndex : destFirstIndex);
    const auto a2 = static_cast<std::ptrdiff_t>(baseFirst ? baseSecondIndex : destSecondIndex) + 1;
    const auto b1 = static_cast<std::ptrdiff_t>(baseFirst ? destFirstIndex : baseFirstIndex);
    const auto b2 = static_cast<std::ptrdiff_t>(baseFirst ? destSecondIndex : baseSecondIndex) + 1;
    auto at = [&list](std::ptrdiff_t i) { return std::make_move_iterator(list.begin() + i); };
    std::vector<T> out;
    out.reserve(list.size());
    out.insert(out.end(), at(0), at(a1));
    out.insert(out.end(), at(b1), at(b2));
    out.insert(out.end(), at(a2), at(b1));
    out.insert(out.end(), at(a1), at(a2));
    out.insert(out.end(), at(b2), at(static_cast<std::ptrdiff_t>(list.size())));
    list = std::move(out);
  }

 private:
  template <class T>
  static int Count(const std::vector<T>& list) {
    return static_cast<int>(std::min<size_t>(list.size(), static_cast<size_t>(INT32_MAX)));
  }
};

}  // namespace game
