#pragma once
// SkyBackdrop: the colours a background gives the main camera's backdrop, which shows
// wherever the scenery's land ends: a vertical gradient from Top (the top of the screen) to
// Bottom. Set when the background is made, so the background in place always has its sky.

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace game {

class SkyBackdrop final : public engine::Component {
 public:
  engine::Color Top = engine::Color::White;
  engine::Color Bottom = engine::Color::White;

  void OnEnable() override;
};

}  // namespace game
