/*
 * Tweens an obstacle's height at the end of a turn according to what its slot holds. Awake looks
 * up the BaseObstacle on the same object and subscribes the handler, OnDestroy unsubscribes it,
 * and inTheAir carries the last decision over to the next turn.
 */
#include "game/levels/proximity_riser.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/runtime/tweens.h"
#include "game/board/slot.h"
#include "game/enemies/enemy_cube.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/base_obstacle.h"

namespace game {

void ProximityRiser::Awake() {
  baseObstacle = GetGameObject().GetComponent<BaseObstacle>();
  GMgr::TurnEndedEvent.Add(this, &ProximityRiser::CheckForProximity);
}

void ProximityRiser::OnDestroy() { GMgr::TurnEndedEvent.Remove(this, &ProximityRiser::CheckForProximity); }

void ProximityRiser::CheckForProximity() {
  const BaseObstacle* obstacle = baseObstacle.Get();
  const Slot* slot = obstacle ? obstacle->ConnectedSlot.Get() : nullptr;
  // A missing obstacle or slot counts as no enemy, so a raised obstacle still comes down.
  if (EnemyCube* enemy = slot ? slot->OccupyingEnemyCube.Get() : nullptr) {
    inTheAir = true;
    const engine::Transform* body = enemy->ScalingWrapper.Get();
    if (!body) engine::Log::Error("ProximityRiser: enemy cube \"{}\" has no ScalingWrapper", enemy->GetGameObject().Name());
    // Without a body the height falls back to 1 and the target is 2; a body scaled to 1.5 gives 3.
    const float bodyHeight = body ? body->LocalScale().y : 1.0f;
    engine::Tweens::MoveY(GetTransform(), 2.0f * bodyHeight, kMoveSeconds);
  } else if (inTheAir) {
    // Clearing the flag starts the descent once instead of again on each later empty turn.
    inTheAir = false;
    engine::Tweens::MoveY(GetTransform(), 0.0f, kMoveSeconds);
  }
}

}  // namespace game
