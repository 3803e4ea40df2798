#pragma once
// NewFeatureDialog: the card that presents a new kind of cube, obstacle or booster the first
// time a level that introduces it is loaded. It holds the unlock schedule (which feature at
// which LevelTotal) and remembers, per feature, whether the card was already shown.
//
// The card pops in at once and plays its own entry: its elements rise into place one after
// another while the live picture of the feature (NewFeaturePreviewRender) grows in over a
// pulsing glow and a turning ring of rays. Its continue control closes it.

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "game/dialogs/base_dialog.h"
#include "game/dialogs/game_feature_type.h"
#include "game/persistence/dynamic_bool_property.h"

namespace engine {
class UiImage;
class UiRect;
class UiText;
}  // namespace engine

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
  // The rays' own turn, on top of their endless tween.
  static constexpr float kRaysDegreesPerSecond = 45.0f;

  // [SECTION] template fields
  std::vector<engine::Ref<engine::UiRect>> animatedElements1;
  // Shows the preview rig's picture.
  engine::Ref<engine::UiImage> image;
  // The pulsing glow and the turning rays behind the picture.
  engine::Ref<engine::UiImage> glow1;
  engine::Ref<engine::UiImage> glow2;
  engine::Ref<engine::UiText> Title;
  engine::SequenceHandle seq;
  engine::Ref<engine::GameObject> continueButton;

  // The card's title for a feature ("Bomb Cube").
  static std::string_view TitleOf(GameFeatureType type);

  // [SECTION] the schedule, read against the stored LevelTotal
  static bool IsItNewFeatureLevel();
  // PLUS_CUBE on a level that introduces nothing.
  static GameFeatureType GetFeatureForCurrentLevel();
  static bool IsCurrentLevelFeatureAlreadyShown();
  static void SetFeatureAlreadyShown();

  void OnCreate() override {}
  // Shows the feature on the preview rig (and its picture in the image) and its title.
  void Initialize(GameFeatureType gameFeatureType);
  // Bound to the continue control.
  void OnContinueClicked();

  // The base pop takes no time: the card's own entry follows it.
  float AnimationInTime() const override { return 0.01f; }
  float AnimationOutTime() const override { return 0.01f; }
  void InAnimationStarted() override;
  void Update() override;
  // Ends the entry and the glows where they would end; the rig goes dark.
  void OnDestroy() override;
};

}  // namespace game
