/*
 * Stands its object over the board of the level just loaded. Move picks a table by screen class
 * and an entry by board width, joins that entry's y and z to the middle of the corners, and turns
 * the result from board space into world space. It runs through the OnLevelLoaded subscription
 * that Awake makes and OnDestroy ends.
 */
#include "game/camera/camera_offset.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/camera/board_space.h"
#include "game/camera/cameras_file.h"
#include "game/camera/screen_class.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/level_loader.h"

namespace game {

void CameraOffset::Awake() {
  _cam = GetGameObject().GetComponent<engine::VirtualCamera>();
  // Removing first keeps one subscription even if Awake runs again.
  GMgr::OnLevelLoaded.Remove(this, &CameraOffset::Move);
  GMgr::OnLevelLoaded.Add(this, &CameraOffset::Move);
}

void CameraOffset::OnDestroy() { GMgr::OnLevelLoaded.Remove(this, &CameraOffset::Move); }

void CameraOffset::Move() {
  const Level& level = LevelLoader::CurrentLevel;
  // Without a loaded board the camera keeps its place.
  if (level.Width <= 0) return;
  const ScreenClass screenClass = CurrentScreenClass();
  const std::vector<glm::vec3>& table = screenClass == ScreenClass::Normal   ? RatiosNormal
                                        : screenClass == ScreenClass::Tablet ? RatiosTablet
                                                                             : RatiosTall;
  if (table.empty()) {
    engine::Log::Error("CameraOffset: the {} table is empty", ScreenClassName(screenClass));
    return;
  }
  // A board narrower than the narrowest the tables know (a test's, say) fits wherever that
  // one does; only one wider than the table is a mistake in the content.
  int entry = std::max(level.Width - kNarrowestBoard, 0);
  // With four entries, a board 7 wide takes entry 3, while one 9 wide asks for 5, is logged and
  // gets 3.
  if (entry >= static_cast<int>(table.size())) {
    engine::Log::Error("CameraOffset: the {} table has no entry for a board {} wide", ScreenClassName(screenClass),
                       level.Width);
    entry = static_cast<int>(table.size()) - 1;
  }
  const glm::vec3 v = table[static_cast<size_t>(entry)];
  const float centre = (level.UpperLeftCorner.x + level.UpperRightCorner.x) * 0.5f;
  GetTransform().SetPosition(BoardSpace::ToWorld({centre, v.y, v.z}));
}

}  // namespace game
