/*
 * Checks the key before the moving test, so the frame that activates the object also takes its
 * first step, scaled by frame time.
 */
#include "game/units/formation_mover.h"

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/time.h"

namespace game {

void FormationMover::Update() {
  if (engine::Runtime::Current().GetInput().GetKeyDown(engine::KeyCode::Q)) Activate();
  if (!isMoving) return;
  engine::Transform& transform = GetTransform();
  transform.Translate(transform.Forward() * (Speed * engine::Time::DeltaTime()));
}

}  // namespace game
