#include "engine/services/rumble.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The share of the strength the other motor gets: the heavy one at sharpness 1, the light
// one at sharpness 0. Never none, so even the sharpest tap has some body.
constexpr float kOtherShare = 0.3f;
// A transient's length at sharpness 0; sharpness 1 gives the shortest.
constexpr float kDullTransientMs = 70.0f;

Rumble Balanced(float intensity, float sharpness, uint32_t milliseconds) {
  const float strength = std::clamp(intensity, 0.0f, 1.0f);
  const float sharp = std::clamp(sharpness, 0.0f, 1.0f);
  const float highShare = kOtherShare + (1.0f - kOtherShare) * sharp;
  const float lowShare = 1.0f - (1.0f - kOtherShare) * sharp;
  return {strength * lowShare, strength * highShare, milliseconds};
}

}  // namespace

Rumble Rumble::ForPreset(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection: return {0.0f, 0.3f, 30};
    case HapticPreset::LightImpact: return {0.2f, 0.4f, 40};
    case HapticPreset::MediumImpact: return {0.45f, 0.6f, 60};
    case HapticPreset::HeavyImpact: return {0.8f, 0.8f, 80};
    case HapticPreset::Rigid: return {0.1f, 0.9f, 30};
    case HapticPreset::Soft: return {0.5f, 0.15f, 80};
    case HapticPreset::Success: return {0.3f, 0.7f, 120};
    case HapticPreset::Warning: return {0.55f, 0.55f, 180};
    case HapticPreset::Failure: return {0.85f, 0.6f, 260};
  }
  return {0.85f, 0.6f, 260};
}

Rumble Rumble::ForTransient(float intensity, float sharpness) {
  const float sharp = std::clamp(sharpness, 0.0f, 1.0f);
  const float ms = kDullTransientMs + (static_cast<float>(kShortestMs) - kDullTransientMs) * sharp;
  return Balanced(intensity, sharp, static_cast<uint32_t>(std::lround(ms)));
}

Rumble Rumble::ForContinuous(float intensity, float sharpness, float seconds) {
  const float ms = std::clamp(seconds * 1000.0f, 0.0f, static_cast<float>(kLongestMs));
  return Balanced(intensity, sharpness, static_cast<uint32_t>(std::lround(ms)));
}

}  // namespace engine
