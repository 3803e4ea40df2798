/*
 * Waits in a routine, then plays a grow, hold and shrink sequence on the object's scale. A new
 * start leaves a banner that is still playing alone until its own delay has run out.
 */
#include "game/hud/destroy_the_cubes_text.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/runtime/tweens.h"

namespace game {

void DestroyTheCubesText::Awake() { GetTransform().SetLocalScale(glm::vec3(0.0f)); }

void DestroyTheCubesText::OnDestroy() { _s.Kill(); }

void DestroyTheCubesText::StartAnimation() { StartRoutine(DelayedAnimationStart()); }

engine::Routine DestroyTheCubesText::DelayedAnimationStart() {
  co_await engine::WaitForSeconds{kStartDelay};
  engine::Transform& transform = GetTransform();
  transform.SetLocalScale(glm::vec3(0.0f));
  _s.Kill(true);
  _s = engine::Tweens::NewSequence();
  // Counted from the end of the wait, it is full size from 0.65 s to 1.5 s and gone at 1.85 s.
  _s.Append(engine::Tweens::Scale(transform, 1.0f, kGrowSeconds).SetEase(engine::Ease::OutBack))
      .Insert(kShrinkAt, engine::Tweens::Scale(transform, 0.0f, kShrinkSeconds).SetEase(engine::Ease::InSine))
      .SetTarget(GetGameObject());
}

}  // namespace game
