/*
 * Turns a merge obstacle into a burst of small cubes and pulses its colour on request. Awake fixes
 * the bonus and remembers the body's own colour, which the pulse blends from and
 * StopColorAnimation restores. AnimateCubes launches the cubes but leaves the obstacle in place,
 * because the first cube to land removes it. It calls RemoveFromBoard itself when a cube can't be
 * spawned or there are none to send.
 */
#include "game/levels/obstacle_merge.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/scene_api.h"
#include "engine/runtime/time.h"
#include "game/audio/audio_manager.h"
#include "game/audio/splash_sound.h"
#include "game/board/player_cube.h"
#include "game/board/slot.h"
#include "game/board/slot_mgr.h"
#include "game/levels/merge_small_cube.h"
#include "game/persistence/storage.h"
#include "game/pools/game_pool.h"
#include "game/pools/pool_names.h"
#include "game/util/const.h"

namespace game {

int32_t ObstacleMerge::BonusUnitsFor(int32_t levelTotal) {
  // Each limit is inclusive: 49 gives 5, 50 gives 6 and 70 gives 7.
  if (levelTotal <= 29) return 4;
  if (levelTotal <= 49) return 5;
  if (levelTotal <= 69) return 6;
  return 7;
}

void ObstacleMerge::Awake() {
  if (const engine::MeshRenderer* body = Renderer.Get())
    if (const auto& material = body->GetMaterial()) _defaultColor = material->BaseColor;
  BonusUnits = BonusUnitsFor(Storage::LevelTotal.Get());
  if (engine::WorldText* label = MergeText.Get()) label->Text = fmt::format("+{}", BonusUnits);
}

void ObstacleMerge::Start() { PlayAppearance(); }

// [SECTION] the burst

void ObstacleMerge::AnimateCubes(int32_t column) {
  // Only the model is hidden; the object has to live on as the source that the landing cubes refer
  // to.
  if (engine::GameObject* model = Model.Get()) model->SetActive(false);
  engine::Tweens::Kill(GetTransform(), true);
  // Row 0 holds the merge cubes. If this column has none, the small cubes still fly but add
  // nothing.
  const Slot* mergeSlot = SlotMgr::GetSlot(column, 0);
  PlayerCube* target = mergeSlot ? mergeSlot->OccupyingPlayerCube.Get() : nullptr;
  GamePool* pool = GamePool::Instance();
  for (int32_t i = 0; i < BonusUnits; ++i) {
    engine::GameObject* copy = pool ? pool->Spawn(PoolNames::SmallCube) : nullptr;
    auto* smallCube = copy ? copy->GetComponent<MergeSmallCube>() : nullptr;
    if (!smallCube) {
      engine::Log::Error("AnimateCubes: no {} in the game pool", PoolNames::SmallCube);
      // Without its burst the obstacle would stay on a merged row for good.
      RemoveFromBoard();
      return;
    }
    smallCube->Launch(*this, target, kBurstStagger * static_cast<float>(i));
  }
  if (BonusUnits <= 0) RemoveFromBoard();
}

void ObstacleMerge::PlayLandingSplash() { SplashSound::PlayThrottled(nextSplashSound); }

void ObstacleMerge::RemoveFromBoard() {
  // The slot is cleared only if it still points here, so another obstacle placed in it is kept.
  if (Slot* slot = ConnectedSlot.Get())
    if (slot->Obstacle.Get() == this) slot->Obstacle.Reset();
  engine::Destroy(GetGameObject());
}

// [SECTION] the colour pulse

void ObstacleMerge::AnimateColor() {
  _colorAnimating = true;
  ApplyColorPulse();
}

void ObstacleMerge::StopColorAnimation() {
  _colorAnimating = false;
  if (engine::MeshRenderer* body = Renderer.Get()) {
    // Reading the renderer's current block first lets its other properties survive the write.
    body->GetPropertyBlock(_propertyBlock);
    _propertyBlock.SetColor(engine::MaterialPropertyBlock::BaseColorName, _defaultColor);
    body->SetPropertyBlock(_propertyBlock);
  }
}

void ObstacleMerge::LateUpdate() {
  if (_colorAnimating) ApplyColorPulse();
}

void ObstacleMerge::OnDisable() { _colorAnimating = false; }

void ObstacleMerge::ApplyColorPulse() {
  // Maps the sine from -1..1 to 0..1: -1 gives the body's own colour, 0 the halfway blend and 1
  // the full merge colour. At speed 5 one cycle takes about 1.26 s.
  const float t = std::clamp((std::sin(kPulseSpeed * engine::Time::GameTime()) + 1.0f) * 0.5f, 0.0f, 1.0f);
  if (engine::MeshRenderer* body = Renderer.Get()) {
    const engine::Color target = Const::Colors().MergeCubeColor;
    body->GetPropertyBlock(_propertyBlock);
    _propertyBlock.SetColor(engine::MaterialPropertyBlock::BaseColorName, _defaultColor + (target - _defaultColor) * t);
    body->SetPropertyBlock(_propertyBlock);
  }
}

}  // namespace game
