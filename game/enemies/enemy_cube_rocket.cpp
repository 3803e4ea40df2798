/*
 * Runs the shared break sequence of a rocket cube, leaving the sweeps and the trails to two
 * virtual calls.
 */
#include "game/enemies/enemy_cube_rocket.h"

#include "engine/core/transform.h"
#include "game/audio/vibration_mgr.h"
#include "game/enemies/enemy_cube.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/level_loader.h"
#include "game/units/input_mgr.h"

namespace game {

void EnemyCubeRocket::OnBroken(EnemyCube& rocket) {
  // Without a game manager no sweep starts, yet the input block, trails and haptic still follow.
  if (GMgr* manager = GMgr::Instance()) StartSweeps(*manager, rocket);
  InputMgr::AddInputBlockingEvent(kHoldSeconds);
  LaunchTrails(rocket.GetTransform().Position() + glm::vec3(0.0f, kTrailHeight, 0.0f), LevelLoader::CurrentLevel);
  VibrationMgr::VibrateTransient(1.0f, 1.0f);
}

}  // namespace game
