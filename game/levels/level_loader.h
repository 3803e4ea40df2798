#pragma once
// LevelLoader: turns a level number into a board and announces it. The game manager's
// loading routine calls LoadLevel with the stored level counter; every listener of
// GMgr::OnLevelLoaded finds the new board in place when it runs.

#include <cstdint>

#include "game/levels/level.h"
#include "game/util/scene_singleton.h"

namespace game {

class LevelLoader final : public SceneSingleton<LevelLoader> {
 public:
  // The level being played; kept until the next load.
  static inline Level CurrentLevel;

  // `level` counts from 0.
  void LoadLevel(int32_t level);
};

}  // namespace game
