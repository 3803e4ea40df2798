#pragma once
// The game scene: every manager, the HUD, the dialog canvas and the loading curtain. Its
// first frame loads the level.

#include <memory>

#include "game/startup/loading_controller.h"

namespace game {

class Const;

inline constexpr const char* kMainSceneName = LoadingController::NEXT_SCENE_NAME;

// `constants` stays loaded for as long as the scene lives.
void BuildMainScene(std::shared_ptr<Const> constants);

}  // namespace game
