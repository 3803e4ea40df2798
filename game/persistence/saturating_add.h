#pragma once
// SaturatingAdd: the sum of two integers, held at the type's ends instead of overflowing.
// Counters of the profile (score, coins, levels) only grow by adding; a wrapped sum would
// turn a huge score negative, and signed overflow is undefined behaviour in C++ anyway.

#include <concepts>
#include <limits>

namespace game {

template <std::integral T>
constexpr T SaturatingAdd(T a, T b) {
  T sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace game
