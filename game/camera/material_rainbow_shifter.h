#pragma once
// MaterialRainbowShifter: turns the hue of a material's colour round and round, Speed turns a
// second, keeping its saturation, brightness (over-bright included) and alpha. The material
// is shared, so everything drawn with it changes colour together.

#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace game {

class MaterialRainbowShifter final : public engine::Component {
 public:
  float Speed = 1.0f;
  std::shared_ptr<engine::Material> Mat;

  void Update() override;
};

}  // namespace game
