#pragma once
// LevelLoader: turns a level number into a board and announces it. A load, in this order:
// publish CurrentLevel, clear the player's cubes, rebuild the slot grid, destroy the previous
// level's objects, place the level's obstacles, make one fresh merge cube per column, raise
// GMgr::OnLevelLoaded, so every listener finds the new board in place when it runs. The
// loader owns the level's obstacles (through LevelObjects, which the board also appends its
// re-spawned ones to) and the merge cubes until the next load destroys them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/board/merge_cube.h"
#include "game/levels/level.h"
#include "game/levels/levels_data.h"
#include "game/util/scene_singleton.h"

namespace game {

class LevelLoader final : public SceneSingleton<LevelLoader> {
 public:
  // The level being played; kept until the next load.
  static inline Level CurrentLevel;

  // [SECTION] scene fields
  // Where the levels come from; shared with whoever read the content file.
  std::shared_ptr<game::LevelsData> LevelsData;
  // Entry t - 1 names the template of ObstacleType t (Stone, WoodenBox, Merge, Multiplier).
  std::vector<std::string> ObstacleTemplates;
  std::string MergeCubeTemplate;

  // [SECTION] the current board
  // One per column, left to right.
  std::vector<engine::Ref<MergeCube>> MergeCubes;
  // Everything that belongs to this level only; destroyed by the next load.
  std::vector<engine::Ref<engine::GameObject>> LevelObjects;

  // `level` counts from 0. With no LevelsData the board keeps its current level.
  void LoadLevel(int32_t level);

 private:
  void DestroyOldObjects();
  void SpawnObjects();
  void SpawnMergeCubes();
};

}  // namespace game
