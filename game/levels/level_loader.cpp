/*
 * Replaces the board with the one for a given level number. LoadLevel copies the level into
 * CurrentLevel, has SlotMgr rebuild the slots, then fills them: SpawnObjects walks the level's
 * grid and SpawnMergeCubes fills row 0. The slots must exist before either spawner runs, because
 * both take positions from them and link each piece and its slot in both directions.
 */
#include "game/levels/level_loader.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/runtime/scene_api.h"
#include "game/board/slot_mgr.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/base_obstacle.h"

namespace game {

void LevelLoader::LoadLevel(int32_t level) {
  if (game::LevelsData* levels = LevelsData.get()) {
    // A null result leaves the previous level in place, and its obstacles are placed again.
    if (std::shared_ptr<const Level> next = levels->GetLevel(level)) CurrentLevel = *next;
  } else {
    engine::Log::Error("LoadLevel: no levels data, keeping the current board");
  }
  SlotMgr* board = SlotMgr::Instance();
  if (board) {
    board->DeletePlayerCubes();
    board->SpawnSlots();
  }
  // Must come before SpawnObjects, which fills the same LevelObjects list; the other way round the
  // new obstacles would be destroyed.
  DestroyOldObjects();
  SpawnObjects();
  SpawnMergeCubes();
  GMgr::OnLevelLoaded.Invoke();
}

void LevelLoader::DestroyOldObjects() {
  for (const engine::Ref<engine::GameObject>& object : LevelObjects) engine::Destroy(object);
  LevelObjects.clear();
}

void LevelLoader::SpawnObjects() {
  const Level& level = CurrentLevel;
  for (int32_t x = 0; x < level.Width; ++x) {
    for (int32_t y = 0; y < level.Height; ++y) {
      const int type = level.Grid[static_cast<size_t>(x)][static_cast<size_t>(y)];
      if (type <= 0) continue;
      Slot* slot = SlotMgr::GetSlot(x, y);
      if (!slot) continue;
      // Type t uses entry t - 1: with four templates, type 4 takes entry 3, while type 5 is
      // reported and its cell left empty.
      if (type > static_cast<int>(ObstacleTemplates.size())) {
        engine::Log::Error("SpawnObjects: no obstacle template for type {} at ({}, {})", type, x, y);
        continue;
      }
      // Made without a placement first so that the obstacle keeps its template's rotation.
      engine::GameObject* object = engine::Instantiate(ObstacleTemplates[static_cast<size_t>(type - 1)], nullptr);
      if (!object) continue;
      object->GetTransform().SetPosition(slot->GetTransform().Position());
      if (BaseObstacle* obstacle = object->GetComponent<BaseObstacle>()) {
        slot->Obstacle = obstacle;
        obstacle->ConnectedSlot = slot;
      } else {
        engine::Log::Error("SpawnObjects: template \"{}\" makes no obstacle", ObstacleTemplates[type - 1]);
      }
      // Listed even when it has no BaseObstacle, so the next load still destroys it.
      LevelObjects.emplace_back(object);
    }
  }
}

void LevelLoader::SpawnMergeCubes() {
  const std::vector<Slot*> mergeRow = SlotMgr::Instance() ? SlotMgr::Instance()->GetRow(0) : std::vector<Slot*>{};
  for (const engine::Ref<MergeCube>& ref : MergeCubes)
    if (MergeCube* cube = ref.Get()) engine::Destroy(cube->GetGameObject());
  MergeCubes.clear();
  for (Slot* slot : mergeRow) {
    engine::GameObject* object = engine::Instantiate(MergeCubeTemplate, slot->GetTransform().Position());
    MergeCube* mergeCube = object ? object->GetComponent<MergeCube>() : nullptr;
    PlayerCube* playerCube = mergeCube ? mergeCube->PlayerCube.Get() : nullptr;
    // Every column uses the same template, so the first failure ends the loop and the remaining
    // columns get no merge cube.
    if (!playerCube) {
      engine::Log::Error("SpawnMergeCubes: template \"{}\" makes no merge cube", MergeCubeTemplate);
      if (object) engine::Destroy(*object);
      return;
    }
    slot->OccupyingPlayerCube = playerCube;
    playerCube->ConnectedSlot = slot;
    MergeCubes.emplace_back(mergeCube);
  }
}

}  // namespace game
