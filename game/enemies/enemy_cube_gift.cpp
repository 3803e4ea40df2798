/*
 * Turns a broken present into fragments, confetti and one pooled golden cube per board column. The
 * vibration, fragments and confetti do not depend on the pool, so they still play when no GamePool
 * exists.
 */
#include "game/enemies/enemy_cube_gift.h"

#include "engine/core/transform.h"
#include "game/audio/vibration_mgr.h"
#include "game/enemies/destruction_effects.h"
#include "game/enemies/enemy_cube.h"
#include "game/enemies/enemy_effects.h"
#include "game/enemies/golden_cube_poolable.h"
#include "game/levels/level_loader.h"
#include "game/pools/game_pool.h"
#include "game/pools/pool_names.h"

namespace game {

void EnemyCubeGift::OnBroken(EnemyCube& cube) {
  VibrationMgr::VibrateThrottle(VibrationThrottleType::CubeAction, 1.0f);
  const glm::vec3 position = cube.GetTransform().Position();
  DestructionEffects::Fragments(PoolNames::FracturedCube, position);
  // Confetti starts at a fixed world height above the cube's x and z, whatever the cube's own
  // height.
  EnemyEffects::PlayBurst(PoolNames::Confetti, {position.x, kConfettiHeight, position.z});
  if (GamePool* pool = GamePool::Instance()) {
    for (int32_t column = 0; column < LevelLoader::CurrentLevel.Width; ++column) {
      engine::GameObject* copy = pool->Spawn(PoolNames::GoldenCubePoolable, position, glm::vec3(0.0f));
      // The column index is the golden cube's target; a failed spawn skips that column and the
      // rest still launch.
      if (auto* golden = copy ? copy->GetComponent<GoldenCubePoolable>() : nullptr) golden->Animate(kAddedAmount, column);
    }
  }
  VibrationMgr::VibrateTransient(1.0f, 1.0f);
}

}  // namespace game
