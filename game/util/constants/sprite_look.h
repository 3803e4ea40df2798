#pragma once
// SpriteLook: an image as the UI draws it: a tinted, optionally rounded rectangle, optionally
// textured. Applying one to a UiImage swaps the picture without touching its layout or fill.

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_image.h"

namespace game::constants {

struct SpriteLook {
  std::string Name;
  // None draws plain colour.
  std::shared_ptr<const engine::Texture> Texture;
  engine::Color Color = engine::Color::White;
  float CornerRadius = 0.0f;  // canvas reference units

  void ApplyTo(engine::UiImage& image) const {
    image.Sprite = Texture;
    image.Color = Color;
    image.CornerRadius = CornerRadius;
  }
};

}  // namespace game::constants
