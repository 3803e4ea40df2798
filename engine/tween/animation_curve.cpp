/*
 * Builds time-sorted keyframe lists and samples them as cubic curves. Edits pass through AddKey,
 * which takes a private copy of shared keys and keeps times unique; Evaluate relies on that order
 * for its binary search and for dividing by the segment's span. The factory functions only pick
 * keys and tangents for the same path.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>

namespace engine {

namespace {

// u is the share of the span covered. Tangents are slopes per unit of time, so they are scaled by
// span to fit u. From (0, 0) to (1, 1) with flat tangents, time 0.5 gives h01 = 0.5 and the result
// 0.5.
float HermiteSegment(const Keyframe& from, const Keyframe& to, float time) {
  const float span = to.time - from.time;
  const float u = (time - from.time) / span;
  const float u2 = u * u;
  const float u3 = u2 * u;
  const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
  const float h10 = u3 - 2.0f * u2 + u;
  const float h01 = -2.0f * u3 + 3.0f * u2;
  const float h11 = u3 - u2;
  return h00 * from.value + h10 * span * from.outTangent + h01 * to.value + h11 * span * to.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(const std::vector<Keyframe>& keys) {
  OwnKeys().reserve(keys.size());
  for (const Keyframe& key : keys) AddKey(key);
}

std::vector<Keyframe>& AnimationCurve::OwnKeys() {
  if (!keys_) keys_ = std::make_shared<std::vector<Keyframe>>();
  else if (keys_.use_count() > 1) keys_ = std::make_shared<std::vector<Keyframe>>(*keys_);
  return *keys_;
}

size_t AnimationCurve::AddKey(const Keyframe& key) {
  std::vector<Keyframe>& keys = OwnKeys();
  const auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                                   [](const Keyframe& k, float time) { return k.time < time; });
  if (at != keys.end() && at->time == key.time) {
    *at = key;
    return static_cast<size_t>(at - keys.begin());
  }
  // Insert first: it may reallocate, so begin() must be read after it.
  const auto inserted = keys.insert(at, key);
  return static_cast<size_t>(inserted - keys.begin());
}

size_t AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }

float AnimationCurve::Evaluate(float time) const {
  if (!keys_ || keys_->empty()) return 0.0f;
  const std::vector<Keyframe>& keys = *keys_;
  // Written as "not after" so that a NaN time lands on the first key instead of indexing
  // past the end below.
  if (!(time > keys.front().time)) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Keys are unique and sorted, so the segment [next - 1, next] has a positive span.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  // next is neither begin() nor end() here, because time lies strictly between the first and last
  // keys.
  return HermiteSegment(*(next - 1), *next, time);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  const float span = timeEnd - timeStart;
  // With equal times the slope is 0 and the second key replaces the first, which leaves a constant
  // valueEnd.
  const float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
  return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Keyframe's tangents default to 0, which makes both ends flat.
  return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({{timeStart, value}, {timeEnd, value}});
}

}  // namespace engine
