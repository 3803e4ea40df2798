#pragma once
// Materials: the material group of the Const asset (content/const.json, "materials").
// Shared materials: a renderer given one of these draws with it, and changing the material
// changes every renderer that has it.

#include <memory>
#include <vector>

#include "engine/render/material.h"

namespace game::constants {

struct Materials {
  std::shared_ptr<engine::Material> PlayerUnit;
  // Units of a second (rage) attack.
  std::shared_ptr<engine::Material> GoldenMat;
  // Player cubes and units on a bonus level.
  std::shared_ptr<engine::Material> BonusLevelMat;
  std::shared_ptr<engine::Material> NeutralUnit;
  // Player cubes take the first of these.
  std::vector<std::shared_ptr<engine::Material>> AddCubeMats;
  std::vector<std::shared_ptr<engine::Material>> MultiplyCubeMats;
};

}  // namespace game::constants
