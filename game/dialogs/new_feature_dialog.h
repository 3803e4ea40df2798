#pragma once
// NewFeatureDialog: the card that presents a new kind of cube, obstacle or booster the first
// time a level that introduces it is loaded. It holds the unlock schedule (which feature at
// which LevelTotal) and remembers, per feature, whether the card was already shown.

#include <string_view>
#include <utility>

#include "engine/core/ref.h"
#include "game/dialogs/base_dialog.h"
#include "game/dialogs/game_feature_type.h"
#include "game/persistence/dynamic_bool_property.h"

namespace engine {
class UiText;
}

namespace game {

class NewFeatureDialog final : public BaseDialog {
 public:
  static constexpr const char* kTemplateName = "NewFeatureDialog";

  // The schedule, in the order lookups walk it: feature and the LevelTotal that introduces it.
  static constexpr std::pair<GameFeatureType, int> REQUIRED_LEVELS[] = {
      {GameFeatureType::BOOSTER_BOMB, 2},   {GameFeatureType::BOOSTER_ROCKET, 5},
      {GameFeatureType::STONE, 7},          {GameFeatureType::WOODEN_BOX, 11},
      {GameFeatureType::PRESENT_BOX, 13},   {GameFeatureType::PLUS_CUBE, 16},
      {GameFeatureType::ARMOR_CUBE, 18},    {GameFeatureType::MULTIPLIER_SLOT, 20},
      {GameFeatureType::GOLDEN_CUBE, 22},   {GameFeatureType::ENEMY_UNIT_CUBE, 26},
  };
  static inline DynamicBoolProperty<GameFeatureType> FeatureAlreadyShown{"FeatureAlreadyShown", false};

  engine::Ref<engine::UiText> Title;

  // The card's title for a feature ("Bomb Cube").
  static std::string_view TitleOf(GameFeatureType type);

  // [SECTION] the schedule, read against the stored LevelTotal
  static bool IsItNewFeatureLevel();
  // PLUS_CUBE on a level that introduces nothing.
  static GameFeatureType GetFeatureForCurrentLevel();
  static bool IsCurrentLevelFeatureAlreadyShown();
  static void SetFeatureAlreadyShown();

  void OnCreate() override {}
  void Initialize(GameFeatureType gameFeatureType);
};

}  // namespace game
