/*
 * Flies a pooled cube to a merge cube along overlapping tweens and pays in its amount on landing.
 * Animate finds the target through the level loader and builds one sequence, whose completion
 * calls Land; Land updates the merge cube and hands the copy back through Despawn. The callback
 * carries references, not raw pointers, and both are tested again when it runs.
 */
#include "game/enemies/golden_cube_poolable.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/runtime/tweens.h"
#include "game/audio/vibration_mgr.h"
#include "game/board/merge_cube.h"
#include "game/board/player_cube.h"
#include "game/levels/level_loader.h"
#include "game/pools/game_pool.h"

namespace game {
namespace {

// No loader, an index outside the list or an empty reference all give null, which Animate treats
// as no target.
PlayerCube* MergeCubeOfColumn(int32_t i) {
  const LevelLoader* loader = LevelLoader::Instance();
  if (!loader || i < 0 || i >= static_cast<int32_t>(loader->MergeCubes.size())) return nullptr;
  const MergeCube* merge = loader->MergeCubes[static_cast<size_t>(i)].Get();
  return merge ? merge->PlayerCube.Get() : nullptr;
}

}  // namespace

void GoldenCubePoolable::Animate(int32_t addedAmount, int32_t i) {
  if (engine::WorldText* text = AmountText.Get()) text->Text = "+" + std::to_string(addedAmount);
  PlayerCube* target = MergeCubeOfColumn(i);
  engine::Transform& transform = GetTransform();
  engine::Tweens::Kill(transform, true);
  if (!target) {
    Despawn();
    return;
  }
  const glm::vec3 end = target->GetTransform().Position();
  const float start = kStaggerSeconds * static_cast<float>(i);
  const engine::Ref<GoldenCubePoolable> self = this;
  const engine::Ref<PlayerCube> landing = target;
  using engine::Ease;
  using engine::Tweens;
  // The fall (0.25 + 0.4) and the travel (0.15 + 0.5) both end 0.65 s after the start, so column 3
  // leaves at 0.15 s and lands at 0.8 s. The two relative hops cancel out, so the cube ends at the
  // height it started from; end.y is not used.
  Tweens::NewSequence()
      .Insert(start, Tweens::MoveY(transform, kHopHeight, kRiseSeconds).SetRelative().SetEase(Ease::OutSine))
      .Insert(start + kRiseSeconds, Tweens::MoveY(transform, -kHopHeight, kFallSeconds).SetRelative().SetEase(Ease::InCubic))
      .Insert(start + kTravelDelay, Tweens::MoveZ(transform, end.z, kTravelSeconds).SetEase(Ease::InCubic))
      .Insert(start + kTravelDelay, Tweens::MoveX(transform, end.x, kTravelSeconds).SetEase(Ease::InCubic))
      // A turn on the way, so that it reads as a cube thrown rather than slid.
      .Insert(start, Tweens::LocalRotate(transform, {0.0f, 360.0f, 0.0f}, kRiseSeconds + kFallSeconds,
                                         engine::RotateMode::FastBeyond360)
                         .SetEase(Ease::OutQuad))
      .SetTarget(GetGameObject())
      .OnComplete([self, landing, addedAmount] {
        if (GoldenCubePoolable* golden = self.Get()) golden->Land(landing, addedAmount);
      });
}

void GoldenCubePoolable::Land(const engine::Ref<PlayerCube>& target, int32_t addedAmount) {
  // The value is read at landing, not at launch, so amounts that arrived during the flight are
  // kept.
  if (PlayerCube* cube = target.Get()) cube->Initialize(cube->Value + addedAmount, false);
  VibrationMgr::VibrateTransient(1.0f, 1.0f);
  Despawn();
}

void GoldenCubePoolable::Despawn() {
  if (GamePool* pool = GamePool::Instance()) pool->Despawn(GetGameObject());
}

// A copy taken back mid-flight (its scene going) starts its next flight from rest.
void GoldenCubePoolable::OnDespawned() {
  engine::Tweens::Kill(GetTransform(), false);
  GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
}

}  // namespace game
