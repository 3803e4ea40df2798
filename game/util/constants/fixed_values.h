#pragma once
// FixedValues: the fixed-value group of the Const asset (content/const.json, "fixedValues").

#include <memory>

#include "engine/render/material.h"

namespace game::constants {

struct FixedValues {
  // The additive look of UI particles (a shader elsewhere; here an additive particle material).
  std::shared_ptr<engine::Material> uiParticlesAdditive;
};

}  // namespace game::constants
