#pragma once
// The game's first scene: settles the developer mode, lowers the resolution of wide screens
// and opens the loading scene.

namespace game {

inline constexpr const char* kFirstSceneName = "Korvex_FirstScene";

void BuildFirstScene();

}  // namespace game
