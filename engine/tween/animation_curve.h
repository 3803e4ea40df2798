#pragma once
// AnimationCurve: a float-over-time curve authored as keyframes with tangents (content
// curves such as punch scales and fly paths, and custom tween eases). Between two keys the
// curve is a cubic Hermite segment; outside the keys it holds the first or last value.
//
// Copies share their keys until one of them is edited (copy on write): a curve handed to a
// scaler or a tween ease on every hit is shared, not copied key by key onto the heap.

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at this key (value per unit of time)
  float outTangent = 0.0f;  // slope leaving this key

  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys may come in any order; a later key at the same time as an earlier one replaces it.
  explicit AnimationCurve(const std::vector<Keyframe>& keys);

  // Inserts in time order and returns the key's index; replaces a key at the same time.
  size_t AddKey(const Keyframe& key);
  size_t AddKey(float time, float value);

  std::span<const Keyframe> Keys() const {
    return keys_ ? std::span<const Keyframe>(*keys_) : std::span<const Keyframe>();
  }
  size_t Length() const { return keys_ ? keys_->size() : 0; }

  // No keys give 0, one key gives its value. Does not allocate.
  float Evaluate(float time) const;

  // Straight line: both keys carry the slope, so the Hermite segment is exactly linear.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends: smooth start and stop.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

 private:
  // The keys to edit: this curve's own, copied first while another curve shares them.
  std::vector<Keyframe>& OwnKeys();

  // Null for a curve without keys.
  std::shared_ptr<std::vector<Keyframe>> keys_;
};

}  // namespace engine
