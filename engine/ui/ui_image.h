#pragma once
// UiImage: a rectangle of colour, optionally rounded and optionally textured (an image file
// or pixels made in code), that can be partly filled (progress bars, cooldown rings). Fill
// origins name the side or point where the fill starts: Horizontal fills from the right for
// Right and from the left otherwise, Vertical from the top for Top and from the bottom
// otherwise, Radial360 sweeps from any of the four.

#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class FillOrigin { Bottom, Right, Top, Left };

class UiImage final : public UiGraphic {
 public:
  // The picture, tinted by Color and stretched over the rectangle; none draws plain colour.
  std::shared_ptr<const Texture> Sprite;
  // Corner radius in reference units, clamped to half the shorter side when drawn.
  float CornerRadius = 0.0f;
  FillMethod Method = FillMethod::Horizontal;
  FillOrigin Origin = FillOrigin::Left;
  // 1 draws the whole image, 0 nothing; only the fill decides, not the colour.
  float FillAmount = 1.0f;
  // Radial fills sweep clockwise unless this is off.
  bool Clockwise = true;

  UiImage() = default;
  explicit UiImage(engine::Color color, float cornerRadius = 0.0f) : UiGraphic(color, true), CornerRadius(cornerRadius) {}

  void SetFill(FillMethod method, float amount, FillOrigin origin) {
    Method = method;
    FillAmount = amount;
    Origin = origin;
  }
};

// The part of `area` a linear fill covers (the whole area for radial fills, which are cut
// per pixel when drawn, and for amounts of 1 or more). Amounts are clamped to 0..1.
Rect FilledArea(const Rect& area, FillMethod method, FillOrigin origin, float amount);

// Where a radial fill starts, in radians counter-clockwise from the +x axis.
float RadialStartAngle(FillOrigin origin);

}  // namespace engine
