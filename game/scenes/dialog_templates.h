#pragma once
// DialogTemplates: the dialog cards of the resource folder "Dialogs" — the yes/no question,
// the settings card, the level completed card (dialog_templates_level_completed.cpp) and the
// new-feature card (dialog_templates_new_feature.cpp) — registered with the engine by name.
// Each is a full-screen root (its rectangle and group, which the dialog animates) holding a
// card in the middle, sized to fit the narrowest phone screen the game meets (978 reference
// units wide at 1080 x 2340).

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/render/texture.h"

namespace game {

class DialogTemplates {
 public:
  DialogTemplates() = delete;

  // A card's outer size in reference units.
  static constexpr float kCardWidth = 860.0f;
  static constexpr float kMessageCardHeight = 640.0f;
  static constexpr float kSettingsCardHeight = 1080.0f;
  static constexpr float kLevelCompletedCardHeight = 1240.0f;
  static constexpr float kNewFeatureCardHeight = 1400.0f;
  // The multiplier bar's width: the arrow's sweep of +-360 in the bar's own units.
  static constexpr float kMultiplierBarWidth = 720.0f;

  // [SECTION] names of the controls' objects, for tests and tools that look for them
  static constexpr const char* kYesButton = "YesButton";
  static constexpr const char* kNoButton = "NoButton";
  static constexpr const char* kSoundButton = "SoundButton";
  static constexpr const char* kVibrationButton = "VibrationButton";
  static constexpr const char* kPrivacyButton = "PrivacyButton";
  static constexpr const char* kLikeUsButton = "LikeUsButton";
  static constexpr const char* kWebsiteButton = "WebsiteButton";
  static constexpr const char* kDeveloperButton = "DeveloperButton";
  static constexpr const char* kCloseButton = "CloseButton";
  static constexpr const char* kClaimButton = "ClaimButton";
  static constexpr const char* kNoThanksButton = "NoThanksButton";
  static constexpr const char* kReviveButton = "ReviveButton";
  static constexpr const char* kMultiplierBar = "MultiplierBar";
  static constexpr const char* kContinueButton = "ContinueButton";
  static constexpr const char* kFeaturePreview = "FeaturePreview";

  // coin: the picture of the coin the level completed card shows (CoinImage).
  static void Register(engine::Templates& templates, std::shared_ptr<const engine::Texture> coin);

  // The root every dialog template starts from: stretched over the canvas, with the group the
  // dialog animates, and the card of `size` in the middle of it, which it returns.
  static engine::GameObject& AddCard(engine::GameObject& root, glm::vec2 size);

 private:
  static void RegisterLevelCompleted(engine::Templates& templates, std::shared_ptr<const engine::Texture> coin);
  static void RegisterNewFeature(engine::Templates& templates);
};

}  // namespace game
