/*
 * Maps each feature type to a string literal, so the returned view needs no owner and stays valid
 * for the whole run.
 */
#include "game/dialogs/game_feature_type.h"

namespace game {

std::string_view EnumName(GameFeatureType type) {
  switch (type) {
    case GameFeatureType::PLUS_CUBE: return "PLUS_CUBE";
    case GameFeatureType::WOODEN_BOX: return "WOODEN_BOX";
    case GameFeatureType::STONE: return "STONE";
    case GameFeatureType::MULTIPLIER_SLOT: return "MULTIPLIER_SLOT";
    case GameFeatureType::PRESENT_BOX: return "PRESENT_BOX";
    case GameFeatureType::ENEMY_UNIT_CUBE: return "ENEMY_UNIT_CUBE";
    case GameFeatureType::BOOSTER_ROCKET: return "BOOSTER_ROCKET";
    case GameFeatureType::BOOSTER_BOMB: return "BOOSTER_BOMB";
    case GameFeatureType::ARMOR_CUBE: return "ARMOR_CUBE";
    case GameFeatureType::GOLDEN_CUBE: return "GOLDEN_CUBE";
  }
  // Reached only by a number outside 0 to 9 cast to the type; the caller gets an empty view.
  return {};
}

}  // namespace game
