/*
 * Applies the settings in Awake, before the routine begun in Start pauses 0.2 s and loads the game
 * scene.
 */
#include "game/startup/initial_script.h"

#include "engine/runtime/scene_api.h"
#include "game/startup/application_settings.h"

namespace game {

void InitialScript::Awake() { SetApplicationSettings(); }

void InitialScript::Start() { StartRoutine(LoadAfterPause()); }

void InitialScript::SetApplicationSettings() { ApplicationSettings::Apply(); }

engine::Routine InitialScript::LoadAfterPause() {
  co_await engine::WaitForSeconds{kPauseSeconds};
  engine::LoadScene(NEXT_SCENE_NAME);
}

}  // namespace game
