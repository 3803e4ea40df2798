// The special enemy kinds' templates and the bonus cube: the shared enemy frame, a body, the
// kind component and the parts that make the kind readable at a glance on a phone, where a
// cube at the far end of the board is forty-odd pixels wide. The camera looks down at 58°, so
// what stands out of a cube's outline (a fuse, arrowheads, a bow) and what sits on its front
// face reads best; the top belongs to the lives number.
//
// Body coordinates: the body stands on y = 0 and is kCubeSize high and wide; its front face
// (towards the player and the camera) is at z = -kCubeSize / 2.

#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/scene_api.h"
#include "engine/tween/animation_curve.h"
#include "engine/ui/world_text.h"
#include "game/enemies/enemy_cube.h"
#include "game/enemies/enemy_cube_armor.h"
#include "game/enemies/enemy_cube_bomb.h"
#include "game/enemies/enemy_cube_bonus.h"
#include "game/enemies/enemy_cube_colorizer.h"
#include "game/enemies/enemy_cube_gift.h"
#include "game/enemies/enemy_cube_golden.h"
#include "game/enemies/enemy_cube_horizontal_bomb.h"
#include "game/enemies/enemy_cube_life_text.h"
#include "game/enemies/enemy_cube_normal.h"
#include "game/enemies/enemy_cube_unit_generator.h"
#include "game/enemies/enemy_cube_vertical_bomb.h"
#include "game/enemies/golden_coin.h"
#include "game/scenes/enemy_templates.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshBuilder;
using engine::MeshRenderer;
using engine::Transform;

constexpr float kHalf = EnemyTemplates::kCubeSize * 0.5f;
// Just in front of the body's front face, where the face emblems stand.
constexpr float kFront = -kHalf - 0.03f;
constexpr glm::vec4 kWhite{1.0f};

std::shared_ptr<Material> Lit(Color color, float specular = 0.22f, float smoothness = 0.55f) {
  auto material = Material::Make(color);
  material->Specular = specular;
  material->Smoothness = smoothness;
  return material;
}

std::shared_ptr<Material> Glow(Color color) {
  auto material = Material::Make(color);
  material->Lit = false;
  return material;
}

GameObject& AddPart(Transform& parent, const char* name, glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f),
                    glm::vec3 euler = glm::vec3(0.0f)) {
  GameObject& part = engine::NewObject(name, &parent);
  part.GetTransform().SetLocalPosition(position);
  part.GetTransform().SetLocalScale(scale);
  part.GetTransform().SetLocalEulerAngles(euler);
  return part;
}

MeshRenderer& AddMesh(Transform& parent, const char* name, std::shared_ptr<const Mesh> mesh,
                      std::shared_ptr<Material> material, glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f),
                      glm::vec3 euler = glm::vec3(0.0f)) {
  return AddPart(parent, name, position, scale, euler)
      .AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

MeshRenderer& AddBody(Transform& wrapper, std::shared_ptr<Material> material) {
  return AddMesh(wrapper, "Body", Mesh::Cube(), std::move(material), {0.0f, kHalf, 0.0f},
                 glm::vec3(EnemyTemplates::kCubeSize));
}

// A small looping glitter around a part: the gold's shine, the fuse's sparks.
engine::ParticleSystem& AddGlitter(GameObject& object, Color from, Color to, float radius, float rate,
                                   engine::MinMaxFloat speed, engine::MinMaxFloat size) {
  auto& particles = object.AddComponent<engine::ParticleSystem>();
  particles.Looping = true;
  particles.PlayOnAwake = true;
  particles.RateOverTime = rate;
  particles.Shape = engine::ParticleShape::Sphere;
  particles.ShapeRadius = radius;
  particles.StartSpeed = speed;
  particles.StartSize = size;
  particles.StartLifetime = {0.3f, 0.6f};
  particles.StartColor = from;
  particles.StartColorMax = to;
  particles.SizeOverLifetime = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  particles.SimulationSpace = engine::ParticleSpace::World;
  particles.MaxParticles = 40;
  particles.ParticleMaterial = Material::MakeParticle(Color::White, true);
  return particles;
}

// [SECTION] meshes, made once for every copy

std::vector<glm::vec2> Scaled(std::vector<glm::vec2> outline, float by) {
  glm::vec2 centre(0.0f);
  for (const glm::vec2 p : outline) centre += p;
  centre /= static_cast<float>(outline.size());
  for (glm::vec2& p : outline) p = centre + (p - centre) * by;
  return outline;
}

// A piece of face art: a light shape on a darker rim just behind it, so it reads against any
// body colour.
void AddOutlined(MeshBuilder& b, const std::vector<glm::vec2>& outline, float rim, glm::vec3 at, glm::vec4 face,
                 glm::vec4 edge) {
  b.AddExtrusion(Scaled(outline, rim), 0.04f, at + glm::vec3(0.0f, 0.0f, 0.02f), edge);
  b.AddExtrusion(outline, 0.04f, at, face);
}

// Steel plates over the body's corners and a belt round its middle, with rivets: a shell, not
// a colour.
std::shared_ptr<const Mesh> ShellMesh() {
  MeshBuilder b;
  const glm::vec4 plate(0.78f, 0.82f, 0.88f, 1.0f);
  const glm::vec4 rivet(1.0f);
  const float out = kHalf + 0.05f;
  const float h = EnemyTemplates::kCubeSize;
  for (const float sx : {-1.0f, 1.0f})
    for (const float sz : {-1.0f, 1.0f}) {
      b.AddBox({sx * (out - 0.15f), h * 0.5f, sz * out}, {0.34f, h + 0.08f, 0.1f}, plate);
      b.AddBox({sx * out, h * 0.5f, sz * (out - 0.15f)}, {0.1f, h + 0.08f, 0.34f}, plate);
    }
  b.AddBox({0.0f, h * 0.82f, -out}, {2.0f * out, 0.22f, 0.1f}, plate);
  b.AddBox({0.0f, h * 0.82f, out}, {2.0f * out, 0.22f, 0.1f}, plate);
  b.AddBox({-out, h * 0.82f, 0.0f}, {0.1f, 0.22f, 2.0f * out}, plate);
  b.AddBox({out, h * 0.82f, 0.0f}, {0.1f, 0.22f, 2.0f * out}, plate);
  for (const float sx : {-1.0f, 1.0f}) {
    b.AddSphere({sx * (out - 0.15f), h * 0.82f, -out - 0.06f}, 0.06f, 6, 4, rivet);
    b.AddSphere({sx * (out - 0.15f), h * 0.12f, -out - 0.06f}, 0.06f, 6, 4, rivet);
  }
  return b.Build("ArmorShell");
}

// The badge that carries the armour points: a shield on the front face.
std::shared_ptr<const Mesh> ShieldMesh() {
  MeshBuilder b;
  const std::vector<glm::vec2> shield{{-0.56f, 0.5f}, {0.56f, 0.5f}, {0.56f, -0.12f}, {0.0f, -0.66f}, {-0.56f, -0.12f}};
  AddOutlined(b, shield, 1.1f, {0.0f, 0.0f, 0.04f}, {0.24f, 0.42f, 0.72f, 1.0f}, {0.9f, 0.93f, 0.97f, 1.0f});
  return b.Build("ArmorShield");
}

// A thin ring round the bomb's middle that wears the life colours.
std::shared_ptr<const Mesh> BombBandMesh() {
  MeshBuilder b;
  b.AddLathe({{0.79f, -0.11f}, {0.835f, -0.07f}, {0.835f, 0.07f}, {0.79f, 0.11f}}, 24, glm::vec3(0.0f), kWhite);
  return b.Build("BombBand");
}

std::shared_ptr<const Mesh> FuseMesh() {
  MeshBuilder b;
  const glm::vec4 cap(0.55f, 0.57f, 0.62f, 1.0f);
  const glm::vec4 cord(0.86f, 0.70f, 0.46f, 1.0f);
  b.AddLathe({{0.0f, 0.0f}, {0.2f, 0.0f}, {0.2f, 0.16f}, {0.0f, 0.16f}}, 12, glm::vec3(0.0f), cap);
  b.AddLathe({{0.0f, 0.12f}, {0.055f, 0.12f}, {0.05f, 0.5f}, {0.0f, 0.52f}}, 8, glm::vec3(0.0f), cord);
  return b.Build("BombFuse");
}

// A rocket lying through the cube along y: a shaft, and arrowheads that stick out of both
// sides of the body, so its line shows in the outline.
std::shared_ptr<const Mesh> RocketMesh() {
  MeshBuilder b;
  const glm::vec4 head(1.0f);
  const glm::vec4 shaft(0.93f, 0.93f, 0.96f, 1.0f);
  b.AddLathe({{0.0f, -0.6f}, {0.2f, -0.6f}, {0.2f, 0.6f}, {0.0f, 0.6f}}, 12, glm::vec3(0.0f), shaft);
  b.AddLathe({{0.0f, 0.6f}, {0.46f, 0.6f}, {0.0f, 1.02f}}, 12, glm::vec3(0.0f), head);
  b.AddLathe({{0.0f, -0.6f}, {0.46f, -0.6f}, {0.0f, -1.02f}}, 12, glm::vec3(0.0f), head);
  return b.Build("Rocket");
}

// A double arrow across most of the front face, pointing along x (turned for the column
// rocket).
std::shared_ptr<const Mesh> ArrowMesh() {
  MeshBuilder b;
  const glm::vec4 face(1.0f);
  const glm::vec4 edge(0.22f, 0.06f, 0.16f, 1.0f);
  AddOutlined(b, {{-0.36f, -0.12f}, {0.36f, -0.12f}, {0.36f, 0.12f}, {-0.36f, 0.12f}}, 1.3f, glm::vec3(0.0f), face,
              edge);
  AddOutlined(b, {{-0.7f, 0.0f}, {-0.32f, 0.36f}, {-0.32f, -0.36f}}, 1.25f, glm::vec3(0.0f), face, edge);
  AddOutlined(b, {{0.7f, 0.0f}, {0.32f, -0.36f}, {0.32f, 0.36f}}, 1.25f, glm::vec3(0.0f), face, edge);
  return b.Build("RocketArrow");
}

// Two crossed bands over the box, and a bow on top.
std::shared_ptr<const Mesh> RibbonMesh() {
  MeshBuilder b;
  const glm::vec4 ribbon(1.0f);
  const float h = EnemyTemplates::kCubeSize;
  const float out = kHalf + 0.02f;
  const float w = 0.34f;
  b.AddBox({0.0f, h * 0.5f, -out}, {w, h, 0.05f}, ribbon);
  b.AddBox({0.0f, h * 0.5f, out}, {w, h, 0.05f}, ribbon);
  b.AddBox({-out, h * 0.5f, 0.0f}, {0.05f, h, w}, ribbon);
  b.AddBox({out, h * 0.5f, 0.0f}, {0.05f, h, w}, ribbon);
  b.AddBox({0.0f, h + 0.02f, 0.0f}, {2.0f * out, 0.05f, w}, ribbon);
  b.AddBox({0.0f, h + 0.02f, 0.0f}, {w, 0.05f, 2.0f * out}, ribbon);
  return b.Build("GiftRibbon");
}

// A bow's loop: a flat cone from the knot outward, along +x.
std::shared_ptr<const Mesh> BowLoopMesh() {
  MeshBuilder b;
  b.AddLathe({{0.0f, 0.0f}, {0.26f, 0.42f}, {0.2f, 0.5f}, {0.0f, 0.52f}}, 10, glm::vec3(0.0f), kWhite);
  return b.Build("GiftBowLoop");
}

// A coin standing on its edge, facing -z: a disc with a raised rim.
std::shared_ptr<const Mesh> CoinMesh() {
  MeshBuilder b;
  const glm::vec4 rim(0.86f, 0.62f, 0.12f, 1.0f);
  const glm::vec4 face(1.0f);
  b.AddLathe({{0.0f, -0.05f}, {0.3f, -0.05f}, {0.34f, -0.03f}, {0.34f, 0.03f}, {0.3f, 0.05f}, {0.0f, 0.05f}}, 16,
             glm::vec3(0.0f), rim);
  b.AddLathe({{0.0f, 0.055f}, {0.17f, 0.055f}, {0.17f, 0.07f}, {0.0f, 0.07f}}, 12, glm::vec3(0.0f), face);
  b.AddLathe({{0.0f, -0.055f}, {0.17f, -0.055f}, {0.17f, -0.07f}, {0.0f, -0.07f}}, 12, glm::vec3(0.0f), face);
  return b.Build("GoldenCoin");
}

// The big coin on the coins cube's front: a light disc in a dark amber rim.
std::shared_ptr<const Mesh> CoinMarkMesh() {
  MeshBuilder b;
  std::vector<glm::vec2> disc;
  constexpr int kSides = 20;
  for (int i = 0; i < kSides; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(kSides);
    disc.emplace_back(0.5f * std::cos(angle), 0.5f * std::sin(angle));
  }
  AddOutlined(b, disc, 1.14f, {0.0f, 0.0f, 0.04f}, {1.0f, 0.8f, 0.22f, 1.0f}, {0.62f, 0.36f, 0.02f, 1.0f});
  return b.Build("CoinMark");
}

// The evil cube's eyes: slanted, glowing, under a frown.
std::shared_ptr<const Mesh> EvilEyesMesh() {
  MeshBuilder b;
  b.AddExtrusion({{-0.52f, 0.16f}, {-0.14f, 0.02f}, {-0.16f, -0.14f}, {-0.46f, -0.1f}}, 0.04f, glm::vec3(0.0f), kWhite);
  b.AddExtrusion({{0.52f, 0.16f}, {0.46f, -0.1f}, {0.16f, -0.14f}, {0.14f, 0.02f}}, 0.04f, glm::vec3(0.0f), kWhite);
  return b.Build("EvilEyes");
}

std::shared_ptr<const Mesh> EvilMouthMesh() {
  MeshBuilder b;
  const glm::vec4 brow(0.08f, 0.04f, 0.1f, 1.0f);
  const glm::vec4 tooth(1.0f);
  b.AddExtrusion({{-0.62f, 0.42f}, {-0.08f, 0.2f}, {-0.08f, 0.08f}, {-0.62f, 0.28f}}, 0.05f, glm::vec3(0.0f), brow);
  b.AddExtrusion({{0.62f, 0.42f}, {0.62f, 0.28f}, {0.08f, 0.08f}, {0.08f, 0.2f}}, 0.05f, glm::vec3(0.0f), brow);
  b.AddExtrusion({{-0.42f, -0.32f}, {0.42f, -0.32f}, {0.34f, -0.56f}, {-0.34f, -0.56f}}, 0.05f,
                 {0.0f, 0.0f, 0.01f}, brow);
  for (int i = 0; i < 4; ++i) {
    const float x = -0.3f + 0.2f * static_cast<float>(i);
    b.AddExtrusion({{x - 0.08f, -0.33f}, {x + 0.08f, -0.33f}, {x, -0.46f}}, 0.04f, {0.0f, 0.0f, -0.01f}, tooth);
  }
  return b.Build("EvilFace");
}

// Sprinkles on the front and the top of a bonus cube, in party colours.
std::shared_ptr<const Mesh> SprinklesMesh() {
  MeshBuilder b;
  const std::array<glm::vec4, 5> colours{{{1.0f, 0.44f, 0.71f, 1.0f},
                                          {0.25f, 0.78f, 1.0f, 1.0f},
                                          {0.55f, 0.9f, 0.3f, 1.0f},
                                          {1.0f, 1.0f, 1.0f, 1.0f},
                                          {0.7f, 0.45f, 1.0f, 1.0f}}};
  // Hand-placed, so the pattern looks scattered but never clumps.
  const std::array<glm::vec2, 12> front{{{-0.55f, 1.2f}, {-0.2f, 1.32f}, {0.3f, 1.18f}, {0.58f, 1.34f},
                                         {-0.42f, 0.84f}, {0.05f, 0.95f}, {0.48f, 0.8f}, {-0.6f, 0.42f},
                                         {-0.18f, 0.55f}, {0.25f, 0.4f}, {0.6f, 0.22f}, {-0.35f, 0.15f}}};
  const std::array<glm::vec2, 8> top{{{-0.55f, -0.5f}, {0.5f, -0.55f}, {-0.6f, 0.1f}, {0.6f, 0.05f},
                                      {-0.45f, 0.55f}, {0.0f, 0.62f}, {0.45f, 0.5f}, {0.0f, -0.62f}}};
  size_t colour = 0;
  for (const glm::vec2 p : front) b.AddSphere({p.x, p.y, -kHalf}, 0.085f, 6, 4, colours[colour++ % colours.size()]);
  for (const glm::vec2 p : top)
    b.AddSphere({p.x, EnemyTemplates::kCubeSize, p.y}, 0.085f, 6, 4, colours[colour++ % colours.size()]);
  return b.Build("BonusSprinkles");
}

struct KindLook {
  std::shared_ptr<Material> NormalBody = EnemyTemplates::MakeBodyMaterial();
  std::shared_ptr<Material> White = Lit(Color::White);
  std::shared_ptr<Material> Steel = Lit({0.55f, 0.61f, 0.70f, 1.0f}, 0.6f, 0.75f);
  std::shared_ptr<Material> Metal = Lit({0.72f, 0.77f, 0.84f, 1.0f}, 0.7f, 0.8f);
  std::shared_ptr<Material> Bomb = Lit({0.15f, 0.16f, 0.2f, 1.0f}, 0.6f, 0.8f);
  std::shared_ptr<Material> Spark = Glow({1.0f, 0.85f, 0.35f, 1.0f});
  std::shared_ptr<Material> GiftBox = Lit({0.56f, 0.36f, 0.97f, 1.0f});
  std::shared_ptr<Material> Ribbon = Lit({1.0f, 0.82f, 0.3f, 1.0f}, 0.5f, 0.7f);
  // Deeper than the sunny yellow of an enemy's last life, and shinier.
  std::shared_ptr<Material> Gold = Lit({0.96f, 0.64f, 0.08f, 1.0f}, 1.0f, 0.9f);
  std::shared_ptr<Material> CoinGold = Lit({1.0f, 0.84f, 0.3f, 1.0f}, 1.0f, 0.9f);
  std::shared_ptr<Material> Evil = Lit({0.24f, 0.17f, 0.32f, 1.0f});
  std::shared_ptr<Material> EvilGlow = Glow({1.0f, 0.25f, 0.2f, 1.0f});
  std::shared_ptr<const Mesh> Shell = ShellMesh();
  std::shared_ptr<const Mesh> Shield = ShieldMesh();
  std::shared_ptr<const Mesh> BombBand = BombBandMesh();
  std::shared_ptr<const Mesh> Fuse = FuseMesh();
  std::shared_ptr<const Mesh> Rocket = RocketMesh();
  std::shared_ptr<const Mesh> Arrow = ArrowMesh();
  std::shared_ptr<const Mesh> Ribbon3D = RibbonMesh();
  std::shared_ptr<const Mesh> BowLoop = BowLoopMesh();
  std::shared_ptr<const Mesh> Coin = CoinMesh();
  std::shared_ptr<const Mesh> CoinMark = CoinMarkMesh();
  std::shared_ptr<const Mesh> EvilEyes = EvilEyesMesh();
  std::shared_ptr<const Mesh> EvilFace = EvilMouthMesh();
  std::shared_ptr<const Mesh> Sprinkles = SprinklesMesh();
};

// [SECTION] the kinds

constexpr float kArmorLabelSize = 0.95f;

// The normal cube in steel with its shell; the points stand on a shield on the front.
void BuildArmor(GameObject& root, const KindLook& look) {
  const EnemyTemplates::NormalParts parts = EnemyTemplates::BuildNormal(root, look.Steel);
  parts.Look.DisableColorChange = true;
  Transform& wrapper = *parts.Cube.ScalingWrapper.Get();
  GameObject& shell = AddMesh(wrapper, "ArmorModel", look.Shell, look.Metal, glm::vec3(0.0f)).GetGameObject();
  // Not under the wrapper, which would stretch the number; printed flat on the shield.
  GameObject& badge = AddPart(root.GetTransform(), "ArmorText", {0.0f, kHalf, kFront - 0.1f});
  badge.AddComponent<MeshRenderer>(look.Shield, look.White);
  auto& text = badge.AddComponent<engine::WorldText>("", kArmorLabelSize, Color::White);
  text.FaceCamera = false;
  text.OutlineColor = {0.08f, 0.14f, 0.3f, 1.0f};
  text.OutlineWidth = 0.07f;
  auto& armor = root.AddComponent<EnemyCubeArmor>();
  armor.ArmorModel = &shell;
  armor.ArmorText = &text;
  armor.NormalMat = look.NormalBody;
  armor.Renderer = &parts.Body;
}

constexpr float kBombRadius = 0.8f;

// A round black bomb with a fuse and a spark instead of a cube; the band round its middle
// wears the life colours.
void BuildBomb(GameObject& root, const KindLook& look) {
  const float fuseTop = 2.0f * kBombRadius + 0.55f;
  const float sparkTop = fuseTop + 0.12f;
  const EnemyTemplates::FrameParts frame = EnemyTemplates::BuildFrame(root, sparkTop);
  AddMesh(frame.Wrapper, "Body", Mesh::Sphere(), look.Bomb, {0.0f, kBombRadius, 0.0f}, glm::vec3(2.0f * kBombRadius));
  MeshRenderer& band = AddMesh(frame.Wrapper, "LifeBand", look.BombBand, look.White, {0.0f, kBombRadius, 0.0f});
  AddMesh(frame.Wrapper, "Fuse", look.Fuse, look.White, {0.0f, 2.0f * kBombRadius - 0.06f, 0.0f}, glm::vec3(1.0f),
          {0.0f, 0.0f, -18.0f});
  GameObject& spark = AddMesh(frame.Wrapper, "Spark", Mesh::Sphere(), look.Spark, {0.17f, fuseTop - 0.02f, 0.0f},
                              glm::vec3(0.24f))
                          .GetGameObject();
  AddGlitter(spark, {1.0f, 0.55f, 0.1f, 1.0f}, {1.0f, 0.95f, 0.5f, 1.0f}, 0.05f, 22.0f, {0.6f, 1.4f}, {0.1f, 0.2f});
  root.AddComponent<EnemyCubeColorizer>()._renderer = &band;
  root.AddComponent<EnemyCubeBomb>();
}

// A life-coloured cube run through by a rocket whose heads show on both sides of its line,
// with the same double arrow on its front.
template <class Kind>
void BuildRocket(GameObject& root, const KindLook& look, bool alongRow) {
  const EnemyTemplates::FrameParts frame = EnemyTemplates::BuildFrame(root, EnemyTemplates::kCubeSize);
  MeshRenderer& body = AddBody(frame.Wrapper, look.NormalBody);
  const glm::vec3 turn = alongRow ? glm::vec3(0.0f, 0.0f, 90.0f) : glm::vec3(90.0f, 0.0f, 0.0f);
  AddMesh(frame.Wrapper, "Rocket", look.Rocket, look.White, {0.0f, kHalf, 0.0f}, glm::vec3(1.0f), turn);
  AddMesh(frame.Wrapper, "Arrow", look.Arrow, look.White, {0.0f, kHalf, kFront}, glm::vec3(1.0f),
          {0.0f, 0.0f, alongRow ? 0.0f : 90.0f});
  root.AddComponent<EnemyCubeColorizer>()._renderer = &body;
  root.AddComponent<Kind>();
}

// A violet present with a gold ribbon and bow: a reward, so none of the enemy colours.
void BuildGift(GameObject& root, const KindLook& look) {
  const float bowTop = EnemyTemplates::kCubeSize + 0.6f;
  const EnemyTemplates::FrameParts frame = EnemyTemplates::BuildFrame(root, bowTop);
  AddBody(frame.Wrapper, look.GiftBox);
  AddMesh(frame.Wrapper, "Ribbon", look.Ribbon3D, look.Ribbon, glm::vec3(0.0f));
  const float knot = EnemyTemplates::kCubeSize + 0.12f;
  AddMesh(frame.Wrapper, "BowLeft", look.BowLoop, look.Ribbon, {0.0f, knot, 0.0f}, {1.0f, 1.0f, 0.6f},
          {0.0f, 0.0f, 62.0f});
  AddMesh(frame.Wrapper, "BowRight", look.BowLoop, look.Ribbon, {0.0f, knot, 0.0f}, {1.0f, 1.0f, 0.6f},
          {0.0f, 0.0f, -62.0f});
  AddMesh(frame.Wrapper, "Knot", Mesh::Sphere(), look.Ribbon, {0.0f, knot, 0.0f}, glm::vec3(0.26f));
  root.AddComponent<EnemyCubeGift>();
}

constexpr float kCoinMarkSize = 0.8f;

// A shining gold cube with a big coin on its front. Its coins hide inside its top until it
// breaks, then fly up out of it.
void BuildGolden(GameObject& root, const KindLook& look) {
  const EnemyTemplates::FrameParts frame = EnemyTemplates::BuildFrame(root, EnemyTemplates::kCubeSize);
  GameObject& body = AddBody(frame.Wrapper, look.Gold).GetGameObject();
  AddGlitter(body, {1.0f, 0.9f, 0.5f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 0.8f, 9.0f, {0.2f, 0.5f}, {0.2f, 0.36f});
  GameObject& mark = AddPart(root.GetTransform(), "CoinMark", {0.0f, kHalf, kFront - 0.1f});
  mark.AddComponent<MeshRenderer>(look.CoinMark, look.White);
  auto& sign = mark.AddComponent<engine::WorldText>("$", kCoinMarkSize, Color{1.0f, 0.93f, 0.6f, 1.0f});
  sign.FaceCamera = false;
  sign.OutlineColor = {0.55f, 0.3f, 0.0f, 1.0f};
  sign.OutlineWidth = 0.06f;
  float phase = 0.0f;
  for (const float x : {-0.5f, 0.0f, 0.5f}) {
    GameObject& coinObject = AddPart(root.GetTransform(), "GoldenCoin", {x, EnemyTemplates::kCubeSize - 0.4f, 0.0f},
                                     glm::vec3(0.0f), {0.0f, phase, 0.0f});
    AddMesh(coinObject.GetTransform(), "Coin", look.Coin, look.CoinGold, glm::vec3(0.0f), glm::vec3(1.0f),
            {90.0f, 0.0f, 0.0f});
    auto& coin = coinObject.AddComponent<GoldenCoin>();
    coin.EnemyCube = &frame.Cube;
    coin.StartScale = glm::vec3(1.4f);
    coin.Speed = 360.0f;
    phase += 60.0f;
  }
  root.AddComponent<EnemyCubeGolden>();
}

// A dark cube with an angry face.
void BuildEvil(GameObject& root, const KindLook& look) {
  const EnemyTemplates::FrameParts frame = EnemyTemplates::BuildFrame(root, EnemyTemplates::kCubeSize);
  AddBody(frame.Wrapper, look.Evil);
  AddMesh(frame.Wrapper, "Eyes", look.EvilEyes, look.EvilGlow, {0.0f, kHalf + 0.12f, kFront});
  AddMesh(frame.Wrapper, "Face", look.EvilFace, look.White, {0.0f, kHalf + 0.12f, kFront});
  root.AddComponent<EnemyCubeUnitGenerator>().UnitCount = 3;
}

// The normal cube with sprinkles that show on bonus levels only.
void BuildBonus(GameObject& root, const KindLook& look) {
  const EnemyTemplates::NormalParts parts = EnemyTemplates::BuildNormal(root, look.NormalBody);
  GameObject& dress =
      AddMesh(*parts.Cube.ScalingWrapper.Get(), "Sprinkles", look.Sprinkles, look.White, glm::vec3(0.0f)).GetGameObject();
  root.AddComponent<EnemyCubeBonus>().Decoration = &dress;
}

}  // namespace

void EnemyTemplates::RegisterKinds(engine::Templates& templates) {
  auto look = std::make_shared<const KindLook>();
  templates.Register(kArmor, [look](GameObject& root) { BuildArmor(root, *look); });
  templates.Register(kBomb, [look](GameObject& root) { BuildBomb(root, *look); });
  templates.Register(kHorizontalBomb,
                     [look](GameObject& root) { BuildRocket<EnemyCubeHorizontalBomb>(root, *look, true); });
  templates.Register(kVerticalBomb,
                     [look](GameObject& root) { BuildRocket<EnemyCubeVerticalBomb>(root, *look, false); });
  templates.Register(kGift, [look](GameObject& root) { BuildGift(root, *look); });
  templates.Register(kGolden, [look](GameObject& root) { BuildGolden(root, *look); });
  templates.Register(kUnitGenerator, [look](GameObject& root) { BuildEvil(root, *look); });
  templates.Register(kBonus, [look](GameObject& root) { BuildBonus(root, *look); });
}

}  // namespace game
