#include "game/camera/material_rainbow_shifter.h"

#include <cmath>

#include "engine/runtime/time.h"

namespace game {

void MaterialRainbowShifter::Update() {
  if (!Mat) return;
  const engine::Color old = Mat->BaseColor;
  float h = 0.0f;
  float s = 0.0f;
  float v = 0.0f;
  engine::Color::RGBToHSV(old, h, s, v);
  h += engine::Time::DeltaTime() * Speed;
  h -= std::floor(h);
  // The conversion back clamps the brightness to 1: an over-bright colour is scaled up after.
  const engine::Color shifted = v <= 1.0f ? engine::Color::HSVToRGB(h, s, v) : engine::Color::HSVToRGB(h, s, 1.0f) * v;
  Mat->BaseColor = shifted.WithAlpha(old.a);
}

}  // namespace game
