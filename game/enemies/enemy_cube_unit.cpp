/*
 * Walks an enemy unit down its lane and takes it out of play on contact or at the end of the walk.
 * State gates it all: Initialize sets Moving, and the update, the trigger handler and DestroyUnit
 * do nothing in any other state. Initialize must follow placement, because the target is derived
 * from where the unit stands.
 */
#include "game/enemies/enemy_cube_unit.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/runtime/time.h"
#include "game/audio/splash_sound.h"
#include "game/audio/vibration_mgr.h"
#include "game/board/player_cube.h"
#include "game/units/unit.h"
#include "game/units/units_mgr.h"

namespace game {

void EnemyCubeUnit::Awake() { _poolable = GetGameObject().GetComponent<ManualPoolable>(); }

void EnemyCubeUnit::Initialize() {
  const glm::vec3 from = GetTransform().Position();
  // Keeping x and y makes the walk straight along z. The target lies far past kGiveUpZ, so the
  // check in Update ends the walk before the target is reached.
  TargetPos = {from.x, from.y, kFarAway};
  // A copy from the pool is placed here, not walked here from wherever it last stood.
  if (auto* collider = GetGameObject().GetComponent<engine::Collider>()) collider->ResetMotion();
  State = UnitState::Moving;
}

void EnemyCubeUnit::Update() {
  if (State != UnitState::Moving) return;
  engine::Transform& transform = GetTransform();
  glm::vec3 position = transform.Position();
  if (position.z <= kGiveUpZ) {
    DestroyUnit();
    return;
  }
  const glm::vec3 toTarget = TargetPos - position;
  const float distance = glm::length(toTarget);
  const float step = Speed * engine::Time::DeltaTime();
  // Landing exactly on the target when it is within one step prevents overshoot and a division by
  // a zero distance.
  position = distance <= step ? TargetPos : position + toTarget * (step / distance);
  transform.SetPosition(position);
}

void EnemyCubeUnit::OnTriggerEnter(engine::Collider& other) {
  if (State != UnitState::Moving) return;
  engine::GameObject& object = other.GetGameObject();
  if (Unit* unit = object.GetComponent<Unit>()) {
    // A player unit that is not Moving cancels nothing, and this unit walks on.
    if (unit->State != UnitState::Moving) return;
    unit->DestroyUnit();
    DestroyUnit();
  } else if (object.GetComponentInParent<PlayerCube>()) {
    DestroyUnit();
  }
}

void EnemyCubeUnit::DestroyUnit() {
  if (State != UnitState::Moving) return;
  // Set before the calls below, so a second contact returns at the check above and the unit is
  // counted off only once.
  State = UnitState::Inactive;
  UnitsMgr::OnUnitDied();
  if (ManualPoolable* poolable = _poolable.Get()) poolable->Despawn();
  VibrationMgr::VibrateThrottle(VibrationThrottleType::UnitAction, kHaptic);
  SplashSound::PlayThrottled(nextSplashSound);
}

}  // namespace game
