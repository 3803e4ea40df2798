#pragma once
// GameSettings: the run-time copy of the player's two settings. The audio and haptics
// managers read only this copy; the settings dialog writes both it and the stored setting
// when the player toggles one. Made afresh, from the store, with each scene that has it.

#include "game/util/scene_singleton.h"

namespace game {

class GameSettings final : public SceneSingleton<GameSettings> {
 public:
  bool SoundEnabled = true;
  bool VibrationEnabled = true;

  // Registers, then copies the stored settings.
  void Awake() override;

  // Bound to the HUD's settings control: the settings card, through the dialog manager.
  void OpenSettingsDialog();
};

}  // namespace game
