/*
 * Colours and plays a pooled splash, then hands it back once its time is up. OnSpawned sets the
 * deadline in game time, Initialize picks the colour and starts the particles, and Update watches
 * the deadline.
 */
#include "game/enemies/splat.h"

#include <optional>

#include "engine/runtime/time.h"
#include "game/pools/game_pool.h"
#include "game/util/const.h"

namespace game {
namespace {

std::optional<engine::Color> SplashColor(int colorId) {
  const constants::Colors& colors = Const::Colors();
  switch (colorId) {
    case Splat::kBlue: return colors.BlueSplashColor;
    case Splat::kGold: return colors.GoldSplashColor;
    case Splat::kPink: return colors.PinkSplashColor;
    case Splat::kRed: return colors.RedSplashColor;
    default: return std::nullopt;
  }
}

}  // namespace

void Splat::OnSpawned() {
  PoolableObject::OnSpawned();
  timer = engine::Time::GameTime() + LifeTime;
}

void Splat::Initialize(int colorId) {
  engine::ParticleSystem* particles = Particles.Get();
  // Without particles nothing is shown, but the copy still goes back, as its deadline was set in
  // OnSpawned.
  if (!particles) return;
  if (const std::optional<engine::Color> color = SplashColor(colorId)) particles->SetStartColor(*color);
  particles->Play(true);
}

void Splat::Update() {
  if (engine::Time::GameTime() <= timer) return;
  if (GamePool* pool = GamePool::Instance()) pool->Despawn(GetGameObject());
}

}  // namespace game
