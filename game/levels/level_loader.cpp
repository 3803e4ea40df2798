#include "game/levels/level_loader.h"

#include "game/gameflow/g_mgr.h"

namespace game {

void LevelLoader::LoadLevel(int32_t /*level*/) {
  // No level data, slot grid, obstacles or merge cubes exist yet, so the board stays empty;
  // what remains of a load is telling everyone that the (empty) board is ready.
  GMgr::OnLevelLoaded.Invoke();
}

}  // namespace game
