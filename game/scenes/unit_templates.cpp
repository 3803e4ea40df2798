#include "game/scenes/unit_templates.h"

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/runtime/physics.h"
#include "engine/core/layer_mask.h"
#include "engine/runtime/scene_api.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/enemies/coin_popup.h"
#include "game/enemies/fractured_cube.h"
#include "game/enemies/splat.h"
#include "game/hud/object_scaler.h"
#include "game/pools/game_pool.h"
#include "game/pools/generic_poolable.h"
#include "game/pools/manual_poolable.h"
#include "game/pools/pool_names.h"
#include "game/board/player_cube.h"
#include "game/enemies/enemy_cube.h"
#include "game/enemies/enemy_cube_unit.h"
#include "game/units/unit.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;

// [SECTION] pool sizes: copies out at once in a busy turn, so that play never grows a pool
// A 7-wide board whose cubes send 20 to 30 units each keeps about 200 units marching.
constexpr int kUnitCopies = 200;
// One per hit; a splat lives a second, and hits come at most a few lanes at a time.
constexpr int kSplatCopies = 60;
// Coins rise from every lane's end for 0.8 s each: 7 lanes at one unit every two frames.
constexpr int kCoinCopies = 170;
constexpr int kFracturedCubeCopies = 8;
constexpr int kBoxFragmentCopies = 4;
// An evil cube sends three a turn; a few of them may stand on the board at once.
constexpr int kEnemyUnitCopies = 12;

// [SECTION] looks
// Walks a 10-row board (20 world units) in 2.5 s: quick enough to keep a turn snappy, slow
// enough that the columns read as marching soldiers rather than streaks.
constexpr float kUnitSpeed = 8.0f;
// Slower than the player's soldiers: the player sees them coming.
constexpr float kEnemyUnitSpeed = 6.0f;
constexpr float kUnitHitRadius = 0.2f;
constexpr float kUnitHitHeight = 0.42f;
constexpr float kCoinLifetime = 0.8f;  // the shrink ends at 0.45 + 0.29 s
constexpr float kSplatLifetime = 1.0f;
constexpr float kFragmentSize = 0.7f;
constexpr float kFragmentLifetime = 1.0f;  // the shrink ends at 0.6 s

struct EffectLook {
  std::shared_ptr<Material> Coin = Material::Make({1.0f, 0.79f, 0.24f, 1.0f});
  std::shared_ptr<Material> EnemyFragment = Material::Make({0.91f, 0.22f, 0.31f, 1.0f});
  std::shared_ptr<Material> WoodFragment = Material::Make({0.70f, 0.48f, 0.26f, 1.0f});
  std::shared_ptr<Material> Splash = Material::MakeParticle(Color::White, false);
  // The evil cube's soldiers: its own dark purple, far from every player unit's colour.
  std::shared_ptr<Material> EnemyUnit = Material::Make({0.36f, 0.13f, 0.42f, 1.0f});
  std::shared_ptr<const engine::Mesh> CoinMesh;

  EffectLook() {
    Coin->Specular = 0.6f;
    Coin->Smoothness = 0.8f;
    engine::MeshBuilder coin;
    coin.AddLathe({{0.0f, -0.05f}, {0.3f, -0.05f}, {0.32f, 0.0f}, {0.3f, 0.05f}, {0.0f, 0.05f}}, 20, glm::vec3(0.0f),
                  glm::vec4(1.0f));
    CoinMesh = coin.Build("Coin");
  }
};

void AddToPool(engine::Templates& templates, const char* name, engine::TemplateBuilder builder) {
  templates.Register(name, std::move(builder));
  templates.AddToFolder(GamePool::TARGET_DIR, name);
}

void BuildUnit(GameObject& root) {
  root.SetLayer(Unit::kLayerName);
  auto& renderer = root.AddComponent<engine::MeshRenderer>(engine::Mesh::UnitFigure(), nullptr);
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.SetKinematic(true);
  body.UseGravity = false;
  auto& hit = root.AddComponent<engine::SphereCollider>();
  hit.SetTrigger(true);
  hit.SetRadius(kUnitHitRadius);
  hit.SetCenter({0.0f, kUnitHitHeight, 0.0f});
  root.AddComponent<ManualPoolable>().poolCount = kUnitCopies;
  auto& unit = root.AddComponent<Unit>();
  unit.Speed = kUnitSpeed;
  unit.Renderer = &renderer;
}

void BuildEnemyUnit(GameObject& root, const EffectLook& look) {
  root.SetLayer(EnemyCubeUnit::kLayerName);
  root.AddComponent<engine::MeshRenderer>(engine::Mesh::UnitFigure(), look.EnemyUnit);
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.SetKinematic(true);
  body.UseGravity = false;
  auto& hit = root.AddComponent<engine::SphereCollider>();
  hit.SetTrigger(true);
  hit.SetRadius(kUnitHitRadius);
  hit.SetCenter({0.0f, kUnitHitHeight, 0.0f});
  root.AddComponent<ManualPoolable>().poolCount = kEnemyUnitCopies;
  root.AddComponent<EnemyCubeUnit>().Speed = kEnemyUnitSpeed;
}

// A short upward spray of droplets that fall back, coloured by the unit that hit.
void BuildSplat(GameObject& root, const EffectLook& look) {
  auto& particles = root.AddComponent<engine::ParticleSystem>();
  particles.Looping = false;
  particles.PlayOnAwake = false;
  particles.Duration = 0.2f;
  particles.RateOverTime = 0.0f;
  particles.Bursts = {{0.0f, 10}};
  particles.Shape = engine::ParticleShape::Cone;
  particles.ShapeAngle = 35.0f;
  particles.ShapeRadius = 0.15f;
  particles.StartSpeed = {2.5f, 4.5f};
  particles.StartSize = {0.18f, 0.34f};
  particles.StartLifetime = {0.3f, 0.55f};
  particles.GravityModifier = 1.2f;
  particles.SimulationSpace = engine::ParticleSpace::World;
  particles.SizeOverLifetime = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.3f);
  particles.ParticleMaterial = look.Splash;
  auto& splat = root.AddComponent<Splat>();
  splat.Particles = &particles;
  splat.LifeTime = kSplatLifetime;
  splat.poolCount = kSplatCopies;
}

// The coin stands on edge so that its spin about the vertical shows it turning.
void BuildCoinPopup(GameObject& root, const EffectLook& look) {
  GameObject& model = engine::NewObject("Model", &root.GetTransform());
  model.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  model.AddComponent<engine::MeshRenderer>(look.CoinMesh, look.Coin).CastShadows = false;
  auto& popup = root.AddComponent<CoinPopup>();
  popup.objectScaler = &root.AddComponent<ObjectScaler>();
  auto& poolable = root.AddComponent<GenericPoolable>();
  poolable.LifeTime = kCoinLifetime;
  poolable.poolCount = kCoinCopies;
}

// Eight blocks filling the volume of a cube of the board, each with its own body.
void BuildFragments(GameObject& root, std::shared_ptr<Material> material, int copies) {
  auto& fractured = root.AddComponent<FracturedCube>();
  const float offset = kFragmentSize * 0.55f;
  for (int i = 0; i < 8; ++i) {
    GameObject& part = engine::NewObject("Fragment", &root.GetTransform());
    part.SetLayer(UnitTemplates::kFragmentLayer);
    part.GetTransform().SetLocalPosition({(i & 1) ? offset : -offset, (i & 2) ? 3.0f * offset : offset,
                                          (i & 4) ? offset : -offset});
    GameObject& block = engine::NewObject("Model", &part.GetTransform());
    block.GetTransform().SetLocalScale(glm::vec3(kFragmentSize));
    block.AddComponent<engine::MeshRenderer>(engine::Mesh::Cube(), material);
    auto& solid = part.AddComponent<engine::BoxCollider>();
    solid.SetSize(glm::vec3(kFragmentSize));
    auto& body = part.AddComponent<engine::Rigidbody>();
    body.Drag = 0.5f;
    fractured.Parts.emplace_back(&part);
    fractured.PartsScalers.emplace_back(&part.AddComponent<ObjectScaler>());
    fractured.PartsRBs.emplace_back(&body);
  }
  auto& poolable = root.AddComponent<GenericPoolable>();
  poolable.LifeTime = kFragmentLifetime;
  poolable.poolCount = copies;
}

}  // namespace

void UnitTemplates::Register(engine::Templates& templates) {
  auto look = std::make_shared<const EffectLook>();
  AddToPool(templates, PoolNames::Unit, [](GameObject& root) { BuildUnit(root); });
  AddToPool(templates, PoolNames::Splat, [look](GameObject& root) { BuildSplat(root, *look); });
  AddToPool(templates, PoolNames::CoinPopup, [look](GameObject& root) { BuildCoinPopup(root, *look); });
  AddToPool(templates, PoolNames::FracturedCube,
            [look](GameObject& root) { BuildFragments(root, look->EnemyFragment, kFracturedCubeCopies); });
  AddToPool(templates, PoolNames::WoodenBoxFractured,
            [look](GameObject& root) { BuildFragments(root, look->WoodFragment, kBoxFragmentCopies); });
  AddToPool(templates, PoolNames::EnemyUnit, [look](GameObject& root) { BuildEnemyUnit(root, *look); });
}

void UnitTemplates::SetUpLayerCollisions() {
  const int units = engine::LayerMask::NameToLayer(Unit::kLayerName);
  const int fragments = engine::LayerMask::NameToLayer(kFragmentLayer);
  engine::Physics::IgnoreLayerCollision(units, units);
  engine::Physics::IgnoreLayerCollision(units, fragments);
  engine::Physics::IgnoreLayerCollision(fragments, fragments);
  // The evil cube's soldiers meet the player's soldiers and cubes, nothing else: not each
  // other, not the cube that sends them, not the flying fragments.
  const int enemyUnits = engine::LayerMask::NameToLayer(EnemyCubeUnit::kLayerName);
  const int playerCubes = engine::LayerMask::NameToLayer(PlayerCube::kLayerName);
  engine::Physics::IgnoreLayerCollision(units, playerCubes);
  engine::Physics::IgnoreLayerCollision(enemyUnits, enemyUnits);
  engine::Physics::IgnoreLayerCollision(enemyUnits, engine::LayerMask::NameToLayer(EnemyCube::kLayerName));
  engine::Physics::IgnoreLayerCollision(enemyUnits, fragments);
}

}  // namespace game
