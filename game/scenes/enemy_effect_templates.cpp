/*
 * Builds two pooled effects in code: a glowing head with a fire emitter, and a gold cube with a
 * label and sparks. Register makes the mesh materials once and its lambdas keep them, so the
 * copies share them, while each copy makes its own particle material. Each builder puts the pooled
 * component on the root, sets its poolCount, hangs the visible parts below and hands the component
 * pointers to parts it drives. Movement and timing are left to those components.
 */
#include "game/scenes/enemy_effect_templates.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/scene_api.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/gradient.h"
#include "engine/ui/world_text.h"
#include "game/enemies/bomb_line_trail.h"
#include "game/enemies/golden_cube_poolable.h"
#include "game/pools/game_pool.h"
#include "game/pools/pool_names.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;

// Two rockets can go off in one turn, each with two trails; more copies are made if a chain
// needs them.
constexpr int kTrailCopies = 4;
// One golden cube per column, on boards up to ten wide.
constexpr int kGoldenCubeCopies = 10;

// One flag sets both Transparent and Additive: true gives a see-through shell that brightens what
// is behind it, false a solid unlit surface.
std::shared_ptr<Material> Glow(Color color, bool additive) {
  auto material = Material::Make(color);
  material->Lit = false;
  material->Transparent = additive;
  material->Additive = additive;
  return material;
}

// Fire that stays where it was emitted, so the flying head leaves a streak that burns from
// white-yellow to red and fades within the half second the trail waits at the board's edge.
void AddFire(GameObject& root, BombLineTrail& trail) {
  // The emitter sits on the root and not under Head, so hiding Head leaves the fire already in the
  // air to burn out.
  auto& fire = root.AddComponent<engine::ParticleSystem>();
  fire.Looping = true;
  // Waking a pooled copy must not light it; the pointer stored in trail.Trail at the end gives the
  // component its hold on the fire.
  fire.PlayOnAwake = false;
  fire.RateOverTime = 140.0f;
  fire.Shape = engine::ParticleShape::Sphere;
  fire.ShapeRadius = 0.18f;
  fire.StartSpeed = {0.2f, 0.9f};
  fire.StartSize = {0.5f, 1.0f};
  // The longest life, 0.42 s, has to stay under the half second the trail waits, or the last
  // flames would be cut off.
  fire.StartLifetime = {0.2f, 0.42f};
  fire.StartColor = {1.0f, 0.78f, 0.3f, 1.0f};
  fire.StartColorMax = {1.0f, 0.5f, 0.12f, 1.0f};
  fire.GravityModifier = -0.08f;  // flames rise a little
  fire.SimulationSpace = engine::ParticleSpace::World;
  // At 140 a second and at most 0.42 s each, about 59 particles are alive at once, so 80 does not
  // thin the streak. Raise it along with the rate or the lifetime.
  fire.MaxParticles = 80;
  fire.SizeOverLifetime = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.2f);
  // Colour and alpha have separate keys, timed as fractions of a particle's life. One that lives
  // 0.4 s reaches the orange key at 0.12 s and alpha 0.8 at 0.2 s, then fades to nothing.
  fire.ColorOverLifetime = engine::Gradient(
      {{{1.0f, 1.0f, 0.9f, 1.0f}, 0.0f}, {{1.0f, 0.6f, 0.2f, 1.0f}, 0.3f}, {{0.8f, 0.1f, 0.05f, 1.0f}, 1.0f}},
      {{1.0f, 0.0f}, {0.8f, 0.5f}, {0.0f, 1.0f}});
  fire.ParticleMaterial = Material::MakeParticle(Color::White, true);
  trail.Trail = &fire;
}

// The materials come in by value and are moved into the renderers; the registered lambda passes
// copies, so its own pointers stay good for the next trail. Core and halo share Head as parent and
// so move and hide together.
void BuildFireTrail(GameObject& root, std::shared_ptr<Material> core, std::shared_ptr<Material> halo) {
  auto& trail = root.AddComponent<BombLineTrail>();
  trail.poolCount = kTrailCopies;
  GameObject& head = engine::NewObject("Head", &root.GetTransform());
  GameObject& coreObject = engine::NewObject("Core", &head.GetTransform());
  coreObject.GetTransform().SetLocalScale(glm::vec3(0.5f));
  coreObject.AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(), std::move(core)).CastShadows = false;
  GameObject& haloObject = engine::NewObject("Halo", &head.GetTransform());
  haloObject.GetTransform().SetLocalScale(glm::vec3(1.1f));
  haloObject.AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(), std::move(halo)).CastShadows = false;
  trail.Head = &head;
  AddFire(root, trail);
}

// A small gold cube carrying its "+3", with a few sparks trailing behind it.
void BuildGoldenCube(GameObject& root, std::shared_ptr<Material> gold) {
  auto& golden = root.AddComponent<GoldenCubePoolable>();
  golden.poolCount = kGoldenCubeCopies;
  GameObject& body = engine::NewObject("Body", &root.GetTransform());
  // Half of the 0.9 scale, so the cube stands on the root's origin and its top is at 0.9. The
  // label at 1.45 is a child of the root, which keeps the body's scale off it.
  body.GetTransform().SetLocalPosition({0.0f, 0.45f, 0.0f});
  body.GetTransform().SetLocalScale(glm::vec3(0.9f));
  body.AddComponent<engine::MeshRenderer>(engine::Mesh::Cube(), std::move(gold));
  GameObject& label = engine::NewObject("AmountText", &root.GetTransform());
  label.GetTransform().SetLocalPosition({0.0f, 1.45f, 0.0f});
  auto& text = label.AddComponent<engine::WorldText>("", 0.8f, Color::White);
  text.OutlineColor = {0.45f, 0.28f, 0.0f, 1.0f};
  text.OutlineWidth = 0.07f;
  golden.AmountText = &text;

  auto& sparks = body.AddComponent<engine::ParticleSystem>();
  sparks.Looping = true;
  // These sparks start by themselves, since the golden component is given no pointer to them.
  sparks.PlayOnAwake = true;
  sparks.RateOverTime = 30.0f;
  sparks.Shape = engine::ParticleShape::Sphere;
  sparks.ShapeRadius = 0.4f;
  sparks.StartSpeed = {0.1f, 0.5f};
  sparks.StartSize = {0.12f, 0.25f};
  sparks.StartLifetime = {0.25f, 0.45f};
  sparks.StartColor = {1.0f, 0.85f, 0.35f, 1.0f};
  sparks.StartColorMax = {1.0f, 1.0f, 0.8f, 1.0f};
  sparks.SimulationSpace = engine::ParticleSpace::World;
  // Up to 30 a second for 0.45 s is about 14 alive, well under the cap.
  sparks.MaxParticles = 30;
  sparks.SizeOverLifetime = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  sparks.ParticleMaterial = Material::MakeParticle(Color::White, true);
}

}  // namespace

void EnemyEffectTemplates::Register(engine::Templates& templates) {
  std::shared_ptr<Material> core = Glow({1.0f, 0.97f, 0.8f, 1.0f}, false);
  std::shared_ptr<Material> halo = Glow({1.0f, 0.5f, 0.12f, 0.9f}, true);
  templates.Register(PoolNames::FireTrail, [core, halo](GameObject& root) { BuildFireTrail(root, core, halo); });
  templates.AddToFolder(GamePool::TARGET_DIR, PoolNames::FireTrail);

  // Finish setting the material before it is shared: the lambda holds a pointer, not a copy, so a
  // later change would show on every cube.
  auto gold = Material::Make({1.0f, 0.78f, 0.22f, 1.0f});
  gold->Specular = 0.9f;
  gold->Smoothness = 0.85f;
  templates.Register(PoolNames::GoldenCubePoolable, [gold](GameObject& root) { BuildGoldenCube(root, gold); });
  templates.AddToFolder(GamePool::TARGET_DIR, PoolNames::GoldenCubePoolable);
}

}  // namespace game
