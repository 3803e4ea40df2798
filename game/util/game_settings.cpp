/*
 * Copies the stored flags into plain fields once, on waking, so a later Storage write alone does
 * not change them here.
 */
#include "game/util/game_settings.h"

#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/settings_dialog.h"
#include "game/persistence/storage.h"

namespace game {

void GameSettings::Awake() {
  SceneSingleton::Awake();
  SoundEnabled = Storage::SoundEnabled.Value();
  VibrationEnabled = Storage::VibrationEnabled.Value();
}

void GameSettings::OpenSettingsDialog() { DialogMgr::Show<SettingsDialog>(); }

}  // namespace game
