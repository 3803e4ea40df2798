#pragma once
// The loading scene: a title and a bar that empties while the publisher's SDK starts; it
// applies the application settings and opens the game scene.

#include "game/startup/resolution_script.h"

namespace game {

inline constexpr const char* kLoadingSceneName = ResolutionScript::NEXT_SCENE_NAME;

void BuildLoadingScene();

}  // namespace game
