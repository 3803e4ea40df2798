#include "game/enemies/bomb_line_trail.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/transform.h"
#include "engine/runtime/time.h"
#include "game/pools/game_pool.h"

namespace game {

void BombLineTrail::Initialize(glm::vec3 startPos, float targetX, float targetZ) {
  t = 0.0f;
  startPosition = startPos;
  target = {targetX, startPos.y, targetZ};
  flying_ = true;
  arrived_ = false;
  GetTransform().SetPosition(startPos);
  if (engine::GameObject* head = Head.Get()) head->SetActive(true);
  // Whatever burned on the last flight is gone before this one leaves.
  if (engine::ParticleSystem* fire = Trail.Get()) {
    fire->Clear();
    fire->Play();
  }
}

void BombLineTrail::Update() {
  if (!flying_) return;
  if (!arrived_) {
    t += engine::Time::DeltaTime() * Speed;
    const glm::vec3 position = startPosition + (target - startPosition) * std::clamp(t, 0.0f, 1.0f);
    GetTransform().SetPosition(position);
    if (glm::distance(position, target) <= kArrivalDistance) Arrive();
    return;
  }
  if (engine::Time::GameTime() <= returnAt_) return;
  flying_ = false;
  if (GamePool* pool = GamePool::Instance()) pool->Despawn(GetGameObject());
}

// The head goes out at the board's edge; the fire behind it burns down while it waits.
void BombLineTrail::Arrive() {
  arrived_ = true;
  returnAt_ = engine::Time::GameTime() + kReturnSeconds;
  if (engine::GameObject* head = Head.Get()) head->SetActive(false);
  if (engine::ParticleSystem* fire = Trail.Get()) fire->Stop();
}

void BombLineTrail::OnDespawned() {
  flying_ = false;
  arrived_ = false;
}

}  // namespace game
