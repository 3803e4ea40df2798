#include "game/scenes/board_templates.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/tween/animation_curve.h"
#include "engine/runtime/scene_api.h"
#include "engine/ui/world_text.h"
#include "game/board/cube_drag_drop.h"
#include "game/board/cube_wrapper.h"
#include "game/board/merge_cube.h"
#include "game/board/player_cube.h"
#include "game/board/slot.h"
#include "game/board/slot_tile.h"
#include "game/hud/object_scaler.h"
#include "game/levels/bonus_cube_lane.h"
#include "game/levels/obstacle_box.h"
#include "game/levels/obstacle_merge.h"
#include "game/levels/obstacle_multiplier.h"
#include "game/levels/obstacle_stone.h"
#include "game/levels/proximity_riser.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;

// [SECTION] sizes, in world units (slots are 2 apart)
constexpr float kTileSize = 1.86f;
constexpr float kTileThickness = 0.2f;
constexpr float kCubeSize = 1.5f;
// A number must stay readable on a phone when a 7-wide board fills the screen's width.
constexpr float kLabelSize = 1.05f;
constexpr float kLabelOutline = 0.07f;

struct BoardLook {
  std::shared_ptr<Material> Tile = Material::Make(Color::White);
  std::shared_ptr<Material> MergeCube = Material::Make({0.98f, 0.76f, 0.25f, 1.0f});
  std::shared_ptr<Material> PlayerCube = Material::Make({0.24f, 0.55f, 1.0f, 1.0f});
  std::shared_ptr<Material> Stone = Material::Make({0.52f, 0.54f, 0.58f, 1.0f});
  std::shared_ptr<Material> Box = Material::Make({0.70f, 0.48f, 0.26f, 1.0f});
  std::shared_ptr<Material> Merge = Material::Make({0.36f, 0.85f, 0.55f, 1.0f});
  std::shared_ptr<Material> Multiplier = Material::Make({1.0f, 0.62f, 0.11f, 1.0f});
};

MeshRenderer& AddBlock(GameObject& parent, const char* name, std::shared_ptr<Material> material, glm::vec3 size,
                       float bottom) {
  GameObject& block = engine::NewObject(name, &parent.GetTransform());
  block.GetTransform().SetLocalPosition({0.0f, bottom + size.y * 0.5f, 0.0f});
  block.GetTransform().SetLocalScale(size);
  return block.AddComponent<MeshRenderer>(engine::Mesh::Cube(), std::move(material));
}

// A number over a block, lifted so that the block's top face never hides half of it.
engine::WorldText& AddLabel(GameObject& parent, float top, const char* name = "ValueText") {
  GameObject& label = engine::NewObject(name, &parent.GetTransform());
  label.GetTransform().SetLocalPosition({0.0f, top + kLabelSize * 0.45f, 0.0f});
  auto& text = label.AddComponent<engine::WorldText>("", kLabelSize, Color::White);
  text.OutlineColor = {0.08f, 0.10f, 0.20f, 1.0f};
  text.OutlineWidth = kLabelOutline;
  return text;
}

void BuildSlot(GameObject& root, const BoardLook& look) {
  root.SetLayer(Slot::kLayerName);
  root.AddComponent<Slot>();
  auto& collider = root.AddComponent<engine::BoxCollider>();
  collider.SetSize({2.0f, kTileThickness, 2.0f});
  collider.SetCenter({0.0f, -kTileThickness * 0.5f, 0.0f});
  MeshRenderer& tile = AddBlock(root, "Tile", look.Tile, {kTileSize, kTileThickness, kTileSize}, -kTileThickness);
  tile.CastShadows = false;
  root.AddComponent<SlotTile>().Renderer = &tile;
}

PlayerCube& BuildCube(GameObject& root, std::shared_ptr<Material> material, bool isMergeCube) {
  GameObject& wrapper = engine::NewObject("ScalingWrapper", &root.GetTransform());
  MeshRenderer& body = AddBlock(wrapper, "Body", std::move(material), glm::vec3(kCubeSize), 0.0f);
  engine::WorldText& label = AddLabel(wrapper, kCubeSize);
  root.SetLayer(PlayerCube::kLayerName);
  auto& volume = root.AddComponent<engine::BoxCollider>();
  volume.SetTrigger(true);
  volume.SetSize(glm::vec3(kCubeSize));
  volume.SetCenter({0.0f, kCubeSize * 0.5f, 0.0f});
  auto& cube = root.AddComponent<PlayerCube>();
  cube.ScalingWrapper = &wrapper.GetTransform();
  // The send punch swells the body and its number, apart from the value punch on the root.
  cube.punchScaler = &wrapper.AddComponent<ObjectScaler>();
  cube.Renderer = &body;
  cube.ValueText = &label;
  cube.IsMergeCube = isMergeCube;
  return cube;
}

// What a finger picks the group up by: one box per cube, as wide as a whole slot and as tall
// as the cube, on the group's own object (the one carrying the CubeWrapper the pick-up asks
// for). The group rests at half size, which halves these too.
void AddGrabBox(GameObject& root, glm::vec3 cellCentre) {
  auto& box = root.AddComponent<engine::BoxCollider>();
  box.SetCenter(cellCentre + glm::vec3(0.0f, kCubeSize * 0.5f, 0.0f));
  box.SetSize({2.0f, kCubeSize, 2.0f});
}

// The group's own object is its touch point: the cube at (0, 0) sits on it and the others
// stand a slot's distance per offset away, so moving it moves the whole group.
void BuildGroup(GameObject& root, const CubeShape& shape, std::shared_ptr<Material> material) {
  root.SetLayer(CubeDragDrop::kCubeLayer);
  auto& wrapper = root.AddComponent<CubeWrapper>();
  wrapper.TouchPoint = &root.GetTransform();
  for (const glm::ivec2 cell : shape.Cells) {
    GameObject& child = engine::NewObject("Cube", &root.GetTransform());
    const glm::vec3 centre{2.0f * static_cast<float>(cell.x), 0.0f, 2.0f * static_cast<float>(cell.y)};
    child.GetTransform().SetLocalPosition(centre);
    AddGrabBox(root, centre);
    PlayerCube& cube = BuildCube(child, material, false);
    cube.OffsetX = cell.x;
    cube.OffsetY = cell.y;
    wrapper.Cubes.emplace_back(&cube);
  }
}

template <class T>
T& BuildObstacle(GameObject& root, std::shared_ptr<Material> material, glm::vec3 size, bool blocksPlacement) {
  AddBlock(root, "Model", std::move(material), size, 0.0f);
  T& obstacle = root.AddComponent<T>();
  obstacle.BlocksPlacement = blocksPlacement;
  return obstacle;
}

// Obstacles with a number wear it like the cubes do, so the board reads as one set of labels.
template <class T>
T& BuildLabelledObstacle(GameObject& root, std::shared_ptr<Material> material, glm::vec3 size, bool blocksPlacement,
                         const char* labelName, engine::Ref<engine::WorldText> T::*label) {
  T& obstacle = BuildObstacle<T>(root, std::move(material), size, blocksPlacement);
  obstacle.*label = &AddLabel(root, size.y, labelName);
  return obstacle;
}

// The plus cube: its body and label sit in Model (hidden while its burst flies), inside the
// ScalingWrapper the drag highlight bobs.
void BuildMergeObstacle(GameObject& root, const BoardLook& look) {
  constexpr glm::vec3 kSize{1.2f};
  GameObject& wrapper = engine::NewObject("ScalingWrapper", &root.GetTransform());
  GameObject& model = engine::NewObject("Model", &wrapper.GetTransform());
  MeshRenderer& body = AddBlock(model, "Body", look.Merge, kSize, 0.0f);
  auto& obstacle = root.AddComponent<ObstacleMerge>();
  obstacle.BlocksPlacement = true;
  obstacle.Renderer = &body;
  obstacle.ScalingWrapper = &wrapper.GetTransform();
  obstacle.Model = &model;
  obstacle.MergeText = &AddLabel(model, kSize.y, "MergeText");
  root.AddComponent<ProximityRiser>();
}

// Gold sparks rising gently off the cell: they tell the player the cell does something, rise
// above a cube hovering over it, and stay with the cube it multiplies. The system is turned so
// that its half sphere opens upwards.
engine::ParticleSystem& AddSparkles(GameObject& root) {
  GameObject& object = engine::NewObject("PS", &root.GetTransform());
  object.GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  auto& sparkles = object.AddComponent<engine::ParticleSystem>();
  sparkles.Looping = true;
  sparkles.RateOverTime = 18.0f;
  sparkles.Shape = engine::ParticleShape::Hemisphere;
  sparkles.ShapeRadius = 0.6f;
  sparkles.StartSpeed = {0.4f, 1.0f};
  sparkles.StartSize = {0.35f, 0.6f};
  sparkles.StartLifetime = {0.7f, 1.3f};
  sparkles.StartColor = {1.0f, 0.93f, 0.55f, 1.0f};
  sparkles.StartColorMax = engine::Color{1.0f, 1.0f, 0.9f, 1.0f};
  sparkles.GravityModifier = -0.08f;
  sparkles.SimulationSpace = engine::ParticleSpace::World;
  sparkles.SizeOverLifetime = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  sparkles.ParticleMaterial = Material::MakeParticle(Color::White, true);
  return sparkles;
}

// A multiplier is a cell a cube is placed on, so it lies flat on the tile. It doubles: the
// shipped levels are tuned for a x2 cell.
void BuildMultiplier(GameObject& root, const BoardLook& look) {
  constexpr glm::vec3 kSize{1.6f, 0.08f, 1.6f};
  GameObject& model = engine::NewObject("Model", &root.GetTransform());
  MeshRenderer& body = AddBlock(model, "Body", look.Multiplier, kSize, 0.0f);
  auto& obstacle = root.AddComponent<ObstacleMultiplier>();
  obstacle.BlocksPlacement = false;
  obstacle.Multiplier = 2;
  obstacle.Renderer = &body;
  obstacle.Model = &model;
  obstacle.MultiplierText = &AddLabel(model, kSize.y, "MultiplierText");
  obstacle.PS = &AddSparkles(root);
}

}  // namespace

std::vector<std::string> BoardTemplates::ObstacleNames() {
  return {kObstacleStone, kObstacleBox, kObstacleMerge, kObstacleMultiplier};
}

void BoardTemplates::Register(engine::Templates& templates) {
  auto look = std::make_shared<const BoardLook>();
  templates.Register(kSlot, [look](GameObject& root) { BuildSlot(root, *look); });
  templates.Register(kPlayerCube, [look](GameObject& root) { BuildCube(root, look->PlayerCube, false); });
  templates.Register(kMergeCube, [look](GameObject& root) {
    BuildCube(root, look->MergeCube, true);
    root.AddComponent<MergeCube>();
  });
  templates.Register(kObstacleStone, [look](GameObject& root) {
    BuildObstacle<ObstacleStone>(root, look->Stone, {1.7f, 1.3f, 1.7f}, true);
  });
  // Units hit the box: a trigger as big as the block, which every unit of its lane touches.
  templates.Register(kObstacleBox, [look](GameObject& root) {
    BuildLabelledObstacle(root, look->Box, glm::vec3(kCubeSize), true, "HealthText", &ObstacleBox::HealthText);
    auto& volume = root.AddComponent<engine::BoxCollider>();
    volume.SetTrigger(true);
    volume.SetSize(glm::vec3(kCubeSize));
    volume.SetCenter({0.0f, kCubeSize * 0.5f, 0.0f});
    root.AddComponent<ObjectScaler>();
    root.AddComponent<ProximityRiser>();
  });
  templates.Register(kObstacleMerge, [look](GameObject& root) { BuildMergeObstacle(root, *look); });
  templates.Register(kObstacleMultiplier, [look](GameObject& root) { BuildMultiplier(root, *look); });
}

void BoardTemplates::RegisterShapes(engine::Templates& templates, const CubeShapes& shapes) {
  auto look = std::make_shared<const BoardLook>();
  for (const CubeShape* shape : shapes.All()) {
    const bool bonus = shape == &shapes.Bonus;
    templates.Register(shape->TemplateName(), [look, copy = *shape, bonus](GameObject& root) {
      BuildGroup(root, copy, look->PlayerCube);
      if (bonus) root.AddComponent<BonusCubeLane>();
    });
  }
}

}  // namespace game
