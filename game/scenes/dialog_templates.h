#pragma once
// DialogTemplates: the dialog cards of the resource folder "Dialogs" — the yes/no question and
// the settings card — registered with the engine by name. Each is a full-screen root (its
// rectangle and group, which the dialog animates) holding a card in the middle, sized to fit
// the narrowest phone screen the game meets (978 reference units wide at 1080 x 2340).

#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"

namespace game {

class DialogTemplates {
 public:
  DialogTemplates() = delete;

  // A card's outer size in reference units.
  static constexpr float kCardWidth = 860.0f;
  static constexpr float kMessageCardHeight = 640.0f;
  static constexpr float kSettingsCardHeight = 1080.0f;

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

  static void Register(engine::Templates& templates);

  // The root every dialog template starts from: stretched over the canvas, with the group the
  // dialog animates, and the card of `size` in the middle of it, which it returns.
  static engine::GameObject& AddCard(engine::GameObject& root, glm::vec2 size);
};

}  // namespace game
