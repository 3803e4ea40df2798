#pragma once
// GameFeatureType: the features a new-feature card presents, one per kind of cube, obstacle
// or booster the levels introduce.

#include <cstdint>
#include <string_view>

namespace game {

enum class GameFeatureType : int32_t {
  PLUS_CUBE = 0,
  WOODEN_BOX = 1,
  STONE = 2,
  MULTIPLIER_SLOT = 3,
  PRESENT_BOX = 4,
  ENEMY_UNIT_CUBE = 5,
  BOOSTER_ROCKET = 6,
  BOOSTER_BOMB = 7,
  ARMOR_CUBE = 8,
  GOLDEN_CUBE = 9,
};

// The declared name, which is also the stored key part ("FeatureAlreadyShownSTONE").
std::string_view EnumName(GameFeatureType type);

}  // namespace game
