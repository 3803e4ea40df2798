#pragma once
// Gradient: a colour over 0..1 made of colour keys (rgb) and separate alpha keys, as
// authored in content (e.g. an enemy's colour by remaining life). Colour and alpha are
// evaluated independently and combined.

#include <vector>

#include "engine/core/color.h"

namespace engine {

struct GradientColorKey {
  Color color;  // its alpha is ignored; alpha comes from the alpha keys
  float time = 0.0f;

  bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;

  bool operator==(const GradientAlphaKey&) const = default;
};

enum class GradientMode {
  Blend,  // linear between neighbouring keys
  Fixed,  // steps: the first key whose time is greater than t
};

class Gradient {
 public:
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
           GradientMode mode = GradientMode::Blend);

  // Keys may come in any order; they are kept sorted by time (ties in the given order).
  // Content usually stays within 8 keys of each kind; more are accepted.
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }

  GradientMode Mode() const { return mode_; }
  void SetMode(GradientMode mode) { mode_ = mode; }

  // t is clamped to 0..1. Without colour keys the colour is white; without alpha keys the
  // alpha is 1.
  Color Evaluate(float t) const;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
  GradientMode mode_ = GradientMode::Blend;
};

}  // namespace engine
