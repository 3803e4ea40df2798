/*
 * Registers the game pool's one-shot particle bursts as engine templates. An effect starts from a
 * default look, overrides what sets it apart, and goes through one helper that stores a builder
 * under the effect's name and lists that name in the pool's folder. When run, the builder gives
 * the root object a particle system plus a poolable component that carries the copy count and life
 * time. The life time has to exceed the longest particle lifetime, or the burst would be cut
 * short, so change the two together.
 */
#include "game/scenes/pool_templates.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/tween/animation_curve.h"
#include "game/pools/game_pool.h"
#include "game/pools/generic_poolable.h"
#include "game/pools/pool_names.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;

// How a one-shot burst looks; the pooled copy plays it when the caller asks and goes back to
// the pool by its lifetime.
struct BurstLook {
  int Count = 20;
  Color From = Color::White;
  Color To = Color::White;
  engine::MinMaxFloat Speed{3.0f, 6.0f};
  engine::MinMaxFloat Size{0.15f, 0.35f};
  engine::MinMaxFloat Lifetime{0.4f, 0.8f};
  float Gravity = 0.0f;
  bool Additive = false;
  bool UnscaledTime = false;
};

ParticleSystem& AddBurst(GameObject& root, const BurstLook& look) {
  auto& particles = root.AddComponent<ParticleSystem>();
  particles.Looping = false;
  particles.PlayOnAwake = false;
  particles.Duration = 0.5f;
  particles.RateOverTime = 0.0f;
  // With the steady emission rate at zero and looping off, this burst at time 0 is the only source
  // of particles, so Count is the total for one play.
  particles.Bursts = {{0.0f, look.Count}};
  particles.Shape = engine::ParticleShape::Sphere;
  particles.ShapeRadius = 0.3f;
  particles.StartSpeed = look.Speed;
  particles.StartSize = look.Size;
  particles.StartLifetime = look.Lifetime;
  particles.StartColor = look.From;
  particles.StartColorMax = look.To;
  particles.GravityModifier = look.Gravity;
  particles.Drag = 2.0f;
  // World space leaves sparks already emitted where they are if the pooled object moves.
  particles.SimulationSpace = engine::ParticleSpace::World;
  particles.UseUnscaledTime = look.UnscaledTime;
  particles.SizeOverLifetime = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  particles.ParticleMaterial = engine::Material::MakeParticle(Color::White, look.Additive);
  return particles;
}

void RegisterBurst(engine::Templates& templates, const char* name, BurstLook look, int poolCount, float lifeTime) {
  // The closure copies the look, so the builder does not depend on the caller's local still
  // existing when it runs.
  templates.Register(name, [look, poolCount, lifeTime](GameObject& root) {
    AddBurst(root, look);
    auto& poolable = root.AddComponent<GenericPoolable>();
    poolable.poolCount = poolCount;
    poolable.LifeTime = lifeTime;
  });
  templates.AddToFolder(GamePool::TARGET_DIR, name);
}

}  // namespace

void PoolTemplates::Register(engine::Templates& templates) {
  // A row merge lands one per column at once: seven boards wide, plus one turn's overlap.
  BurstLook merge;
  merge.Count = 24;
  merge.From = {1.0f, 0.86f, 0.35f, 1.0f};
  merge.To = {1.0f, 1.0f, 0.8f, 1.0f};
  merge.Additive = true;
  merge.UnscaledTime = true;  // the merge sparks keep real time, like the calls that start them
  RegisterBurst(templates, PoolNames::MergePS, merge, 14, 1.5f);

  BurstLook bomb;
  bomb.Count = 40;
  bomb.From = {1.0f, 0.45f, 0.1f, 1.0f};
  bomb.To = {1.0f, 0.9f, 0.3f, 1.0f};
  bomb.Speed = {5.0f, 10.0f};
  bomb.Size = {0.3f, 0.7f};
  bomb.Additive = true;
  RegisterBurst(templates, PoolNames::BombExplosion, bomb, 3, 2.0f);
  RegisterBurst(templates, PoolNames::SingleBombExplosion, bomb, 7, 2.0f);

  BurstLook gold;
  gold.Count = 30;
  gold.From = {1.0f, 0.78f, 0.1f, 1.0f};
  gold.To = {1.0f, 0.95f, 0.5f, 1.0f};
  gold.Gravity = 0.6f;
  RegisterBurst(templates, PoolNames::GoldCoinBlast, gold, 3, 2.0f);

  BurstLook confetti;
  confetti.Count = 45;
  confetti.From = {0.95f, 0.25f, 0.45f, 1.0f};
  confetti.To = {0.25f, 0.75f, 1.0f, 1.0f};
  confetti.Gravity = 0.5f;
  confetti.Lifetime = {0.8f, 1.4f};
  // Confetti particles live up to 1.4 seconds instead of the default 0.8, hence the longer life
  // time of 2.5 seconds.
  RegisterBurst(templates, PoolNames::Confetti, confetti, 3, 2.5f);
}

}  // namespace game
