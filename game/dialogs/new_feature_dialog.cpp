#include "game/dialogs/new_feature_dialog.h"

#include "engine/ui/ui_text.h"
#include "game/persistence/storage.h"

namespace game {

std::string_view NewFeatureDialog::TitleOf(GameFeatureType type) {
  switch (type) {
    case GameFeatureType::PLUS_CUBE: return "Plus Cube";
    case GameFeatureType::WOODEN_BOX: return "Wooden Box";
    case GameFeatureType::STONE: return "Stone";
    case GameFeatureType::MULTIPLIER_SLOT: return "Multiplier Slot";
    case GameFeatureType::PRESENT_BOX: return "Present Box";
    case GameFeatureType::ENEMY_UNIT_CUBE: return "Evil Cube";
    case GameFeatureType::BOOSTER_ROCKET: return "Rocket Cube";
    case GameFeatureType::BOOSTER_BOMB: return "Bomb Cube";
    case GameFeatureType::ARMOR_CUBE: return "Armor Cube";
    case GameFeatureType::GOLDEN_CUBE: return "Coins Cube";
  }
  return {};
}

bool NewFeatureDialog::IsItNewFeatureLevel() {
  const int level = Storage::LevelTotal.Get();
  for (const auto& [feature, requiredLevel] : REQUIRED_LEVELS)
    if (requiredLevel == level) return true;
  return false;
}

GameFeatureType NewFeatureDialog::GetFeatureForCurrentLevel() {
  const int level = Storage::LevelTotal.Get();
  for (const auto& [feature, requiredLevel] : REQUIRED_LEVELS)
    if (requiredLevel == level) return feature;
  return GameFeatureType::PLUS_CUBE;
}

bool NewFeatureDialog::IsCurrentLevelFeatureAlreadyShown() {
  return FeatureAlreadyShown.Get(GetFeatureForCurrentLevel());
}

void NewFeatureDialog::SetFeatureAlreadyShown() { FeatureAlreadyShown.Set(GetFeatureForCurrentLevel(), true); }

void NewFeatureDialog::Initialize(GameFeatureType gameFeatureType) {
  // The preview rig that shows the feature's model is not part of this scene.
  if (engine::UiText* label = Title.Get()) label->Text = std::string(TitleOf(gameFeatureType));
}

}  // namespace game
