#include "game/util/game_settings.h"

#include "game/persistence/storage.h"

namespace game {

void GameSettings::Awake() {
  SceneSingleton::Awake();
  SoundEnabled = Storage::SoundEnabled.Value();
  VibrationEnabled = Storage::VibrationEnabled.Value();
}

}  // namespace game
