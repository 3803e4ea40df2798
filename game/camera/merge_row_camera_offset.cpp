/*
 * On a level load, moves the camera's object sideways only: its position goes into board space, x
 * is replaced and the result goes back to the world. It has to run after CameraOffset::Move, which
 * sets x as well.
 */
#include "game/camera/merge_row_camera_offset.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/board/merge_cube.h"
#include "game/camera/board_space.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/level_loader.h"

namespace game {

void MergeRowCameraOffset::Awake() {
  _gameCam = GetGameObject().GetComponent<engine::VirtualCamera>();
  GMgr::OnLevelLoaded.Remove(this, &MergeRowCameraOffset::UpdateCameraOffset);
  GMgr::OnLevelLoaded.Add(this, &MergeRowCameraOffset::UpdateCameraOffset);
}

void MergeRowCameraOffset::OnDestroy() {
  GMgr::OnLevelLoaded.Remove(this, &MergeRowCameraOffset::UpdateCameraOffset);
}

void MergeRowCameraOffset::UpdateCameraOffset() {
  const LevelLoader* loader = LevelLoader::Instance();
  if (!loader || loader->MergeCubes.empty()) return;
  const MergeCube* last = loader->MergeCubes.back().Get();
  if (!last) return;
  const float lastX = BoardSpace::FromWorld(last->GetTransform().Position()).x;
  glm::vec3 position = BoardSpace::FromWorld(GetTransform().Position());
  // With the last cube at world x 6, lastX is 7.5, the middle is 4.5, and that is world x 3,
  // halfway between 0 and 6.
  position.x = (lastX + BoardSpace::kFirstColumnX) * 0.5f;
  GetTransform().SetPosition(BoardSpace::ToWorld(position));
}

}  // namespace game
