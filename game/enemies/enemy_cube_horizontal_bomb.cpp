#include "game/enemies/enemy_cube_horizontal_bomb.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/audio/vibration_mgr.h"
#include "game/enemies/enemy_cube.h"
#include "game/units/input_mgr.h"
#include "game/enemies/enemy_effects.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/level_loader.h"

namespace game {

void EnemyCubeHorizontalBomb::Awake() {
  _enemyCube = GetGameObject().GetComponent<EnemyCube>();
  if (EnemyCube* cube = _enemyCube.Get()) cube->BeforeCubeDestroyedEvent.Add(this, &EnemyCubeHorizontalBomb::Explode);
}

void EnemyCubeHorizontalBomb::OnDestroy() {
  if (EnemyCube* cube = _enemyCube.Get())
    cube->BeforeCubeDestroyedEvent.Remove(this, &EnemyCubeHorizontalBomb::Explode);
}

void EnemyCubeHorizontalBomb::Explode(bool killed) {
  if (!killed) return;
  EnemyCube* rocket = _enemyCube.Get();
  if (!rocket) return;
  if (GMgr* manager = GMgr::Instance()) {
    manager->StartRoutine(manager->DestroyCubesToTheLeft(*rocket));
    manager->StartRoutine(manager->DestroyCubesToTheRight(*rocket));
  }
  InputMgr::AddInputBlockingEvent(kHoldSeconds);
  const glm::vec3 start = rocket->GetTransform().Position() + glm::vec3(0.0f, kTrailHeight, 0.0f);
  const Level& level = LevelLoader::CurrentLevel;
  EnemyEffects::LaunchFireTrail(start, level.LowerLeftCorner.x, start.z);
  EnemyEffects::LaunchFireTrail(start, level.LowerRightCorner.x, start.z);
  VibrationMgr::VibrateTransient(1.0f, 1.0f);
}

}  // namespace game
