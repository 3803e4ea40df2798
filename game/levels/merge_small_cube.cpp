/*
 * Flies one pooled cube from a merge obstacle to a merge cube and applies its effect on landing.
 * Launch stores both ends and builds a single tween sequence, whose completion calls Land. Both
 * ends are held as Refs and checked again in Land, since either may be gone by then.
 */
#include "game/levels/merge_small_cube.h"

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/runtime/tweens.h"
#include "game/audio/vibration_mgr.h"
#include "game/board/player_cube.h"
#include "game/levels/obstacle_merge.h"

namespace game {

void MergeSmallCube::Launch(ObstacleMerge& source, PlayerCube* target, float delay) {
  source_ = &source;
  target_ = target;
  engine::Transform& transform = GetTransform();
  const glm::vec3 from = source.GetTransform().Position();
  transform.SetPosition(from);
  // The cube may be reused, so tweens left from an earlier flight must not steer this one.
  engine::Tweens::Kill(transform, false);

  // Each small cube scatters in its own direction before it homes in on the merge cube.
  const float scatterX = from.x + engine::Random::OnUnitSphere().x;
  const float scatterZ = from.z + engine::Random::OnUnitSphere().z;
  // Without a target the cube comes back to where it started.
  const glm::vec3 to = target ? target->GetTransform().Position() : from;
  using engine::Ease;
  using engine::Tweens;
  using O = ObstacleMerge;
  // With a delay of 0 the cube rises until 0.25 s, falls from 0.3 to 0.6 s, homes from 0.4 to 0.7
  // s and then lands; a delay of 0.12 s moves the landing to 0.82 s.
  Tweens::NewSequence()
      .Insert(delay, Tweens::MoveY(transform, O::kBurstHeight, O::kRiseSeconds).SetEase(Ease::OutSine))
      .Insert(delay, Tweens::MoveX(transform, scatterX, O::kScatterSeconds).SetEase(Ease::Linear))
      .Insert(delay, Tweens::MoveZ(transform, scatterZ, O::kScatterSeconds).SetEase(Ease::Linear))
      .Insert(delay + O::kFallStart, Tweens::MoveY(transform, O::kFallHeight, O::kFallSeconds).SetEase(Ease::InCubic))
      .Insert(delay + O::kHomeStart, Tweens::MoveX(transform, to.x, O::kHomeSeconds).SetEase(Ease::Linear))
      .Insert(delay + O::kHomeStart, Tweens::MoveZ(transform, to.z, O::kHomeSeconds).SetEase(Ease::Linear))
      .OnComplete([self = engine::Ref<MergeSmallCube>(this)] {
        if (MergeSmallCube* cube = self.Get()) cube->Land();
      });
}

void MergeSmallCube::Land() {
  if (PlayerCube* target = target_.Get()) target->Initialize(target->Value + 1, false);
  VibrationMgr::VibrateTransient(1.0f, 1.0f);
  ObstacleMerge::PlayLandingSplash();
  // Only the first landing finds the obstacle still on the board.
  if (ObstacleMerge* source = source_.Get(); source && !source->IsDestroying()) source->RemoveFromBoard();
  Despawn();
}

void MergeSmallCube::OnDespawned() {
  source_.Reset();
  target_.Reset();
}

}  // namespace game
