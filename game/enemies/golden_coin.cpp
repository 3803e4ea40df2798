/*
 * Turns a coin from a part of its cube into a free object when the cube announces its end. Awake
 * subscribes and picks the rise, Initialize starts the flight, Update moves the coin and GoAway
 * destroys it.
 */
#include "game/enemies/golden_coin.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/runtime/scene_api.h"
#include "engine/runtime/time.h"
#include "engine/runtime/tweens.h"
#include "game/enemies/enemy_cube.h"

namespace game {

void GoldenCoin::Awake() {
  _targetOffset = {0.0f, engine::Random::Range(kMinRise, kMaxRise), 0.0f};
  if (game::EnemyCube* cube = EnemyCube.Get()) cube->BeforeCubeDestroyedEvent.Add(this, &GoldenCoin::Initialize);
}

void GoldenCoin::OnDestroy() {
  if (game::EnemyCube* cube = EnemyCube.Get()) cube->BeforeCubeDestroyedEvent.Remove(this, &GoldenCoin::Initialize);
}

void GoldenCoin::Update() {
  const float dt = engine::Time::DeltaTime();
  engine::Transform& transform = GetTransform();
  transform.Rotate({0.0f, Speed * dt, 0.0f});
  if (!_initialized) return;
  _t += dt / _timeToReachTarget;
  // _t passes 1 after 0.45 s; the clamp then holds the coin at its top while it shrinks, from 0.45
  // s to 0.74 s.
  transform.SetPosition(_startPos + _targetOffset * std::clamp(_t, 0.0f, 1.0f));
}

void GoldenCoin::Initialize(bool killed) {
  if (!killed) return;
  engine::Transform& transform = GetTransform();
  // Let go first, so that the start position and scale below belong to a coin without a parent.
  transform.SetParent(nullptr, true);
  _startPos = transform.Position();
  engine::Tweens::Kill(transform, true);
  transform.SetLocalScale(StartScale);
  _t = 0.0f;
  engine::Tweens::Scale(transform, 0.0f, kShrinkSeconds).SetDelay(kShrinkDelay);
  _initialized = true;
  StartRoutine(GoAway());
}

engine::Routine GoldenCoin::GoAway() {
  co_await engine::WaitForSeconds{kLifeSeconds};
  engine::Destroy(GetGameObject());
}

}  // namespace game
