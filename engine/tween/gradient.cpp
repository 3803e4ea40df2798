/*
 * Samples a colour from two independently sorted key lists, one for rgb and one for alpha. SetKeys
 * sorts both, and the constructor goes through it too, since the lookups walk the keys in time
 * order. Evaluate clamps t, picks the blending or the stepping lookup by mode, and puts the
 * sampled alpha over the colour's own.
 */
#include "engine/tween/gradient.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Both key kinds are looked up the same way; only how two keys mix differs.
struct Bracket {
  size_t from;
  size_t to;
  float fraction;  // 0 at `from`, 1 at `to`
};

// Needs at least one key; Evaluate checks that first. Keys at 0, 0.5 and 1 with t = 0.75 give from
// 1, to 2 and fraction 0.5.
template <class Key>
Bracket FindBlend(const std::vector<Key>& keys, float t) {
  if (!(t > keys.front().time)) return {0, 0, 0.0f};
  const size_t last = keys.size() - 1;
  if (t >= keys[last].time) return {last, last, 0.0f};
  size_t next = 1;
  while (keys[next].time <= t) ++next;  // stops before `last` is passed: t < keys[last].time
  // Positive even with duplicate times, because the loop stops at a key later than t and the one
  // before it is not later.
  const float span = keys[next].time - keys[next - 1].time;
  return {next - 1, next, (t - keys[next - 1].time) / span};
}

template <class Key>
size_t FindFixed(const std::vector<Key>& keys, float t) {
  // Keys at 0.3 and 0.7 with t = 0.3 give index 1; from 0.7 on the last key holds.
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].time > t) return i;
  }
  return keys.size() - 1;
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) { return x.time < y.time; });
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode mode)
    : mode_(mode) {
  SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
  SortByTime(colorKeys_);
  SortByTime(alphaKeys_);
}

Color Gradient::Evaluate(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  Color rgb = Color::White;
  float alpha = 1.0f;
  if (mode_ == GradientMode::Fixed) {
    if (!colorKeys_.empty()) rgb = colorKeys_[FindFixed(colorKeys_, t)].color;
    if (!alphaKeys_.empty()) alpha = alphaKeys_[FindFixed(alphaKeys_, t)].alpha;
  } else {
    if (!colorKeys_.empty()) {
      const Bracket c = FindBlend(colorKeys_, t);
      rgb = Color::LerpUnclamped(colorKeys_[c.from].color, colorKeys_[c.to].color, c.fraction);
    }
    if (!alphaKeys_.empty()) {
      const Bracket a = FindBlend(alphaKeys_, t);
      alpha = alphaKeys_[a.from].alpha + (alphaKeys_[a.to].alpha - alphaKeys_[a.from].alpha) * a.fraction;
    }
  }
  return rgb.WithAlpha(alpha);
}

}  // namespace engine
