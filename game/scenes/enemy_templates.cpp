#include "game/scenes/enemy_templates.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/runtime/scene_api.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/world_text.h"
#include "game/enemies/enemy_cube.h"
#include "game/enemies/enemy_cube_life_text.h"
#include "game/enemies/enemy_cube_normal.h"
#include "game/hud/object_scaler.h"

namespace game {

using engine::GameObject;

std::shared_ptr<engine::Material> EnemyTemplates::MakeBodyMaterial() {
  // Overridden per cube by the life gradient; coral until the first colour lands.
  return engine::Material::Make({1.0f, 0.35f, 0.37f, 1.0f});
}

EnemyTemplates::FrameParts EnemyTemplates::BuildFrame(GameObject& root, float bodyHeight) {
  root.SetLayer(EnemyCube::kLayerName);
  // The units touch a volume of the full cube whatever its height, so a low cube is as easy
  // to hit as a tall one.
  auto& volume = root.AddComponent<engine::BoxCollider>();
  volume.SetTrigger(true);
  volume.SetSize(glm::vec3(kCubeSize));
  volume.SetCenter({0.0f, kCubeSize * 0.5f, 0.0f});
  root.AddComponent<ObjectScaler>();

  // The wrapper scales from the ground up: the body stands on its origin.
  GameObject& wrapper = engine::NewObject("ScalingWrapper", &root.GetTransform());

  // The number is not under the wrapper, which would squash it with the body. It lies flat on
  // the top, read from the player's side: a number floating upright above the top ran into the
  // one of the cube behind whenever the nearer cube stood taller, while one lying on the top
  // stays within its own cube's outline and is hidden only where the cube itself is.
  GameObject& labelObject = engine::NewObject("LifeText", &root.GetTransform());
  labelObject.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  auto& label = labelObject.AddComponent<engine::WorldText>("", kLabelSize, engine::Color::White);
  label.FaceCamera = false;
  label.OutlineColor = {0.16f, 0.05f, 0.10f, 1.0f};
  label.OutlineWidth = kLabelOutline;

  auto& cube = root.AddComponent<EnemyCube>();
  cube.ScalingWrapper = &wrapper.GetTransform();
  auto& lifeText = root.AddComponent<EnemyCubeLifeText>();
  lifeText.Text = &label;
  lifeText.FullSize = kLabelSize;
  lifeText.BodyHeight = bodyHeight;
  lifeText.Lift = kLabelLift;
  return {cube, wrapper.GetTransform(), lifeText};
}

EnemyTemplates::NormalParts EnemyTemplates::BuildNormal(GameObject& root, std::shared_ptr<engine::Material> bodyMaterial) {
  const FrameParts frame = BuildFrame(root, kCubeSize);
  auto& heightScaler = frame.Wrapper.GetGameObject().AddComponent<ObjectScaler>();
  GameObject& bodyObject = engine::NewObject("Body", &frame.Wrapper);
  bodyObject.GetTransform().SetLocalPosition({0.0f, kCubeSize * 0.5f, 0.0f});
  bodyObject.GetTransform().SetLocalScale(glm::vec3(kCubeSize));
  auto& body = bodyObject.AddComponent<engine::MeshRenderer>(engine::Mesh::Cube(), std::move(bodyMaterial));
  auto& look = root.AddComponent<EnemyCubeNormal>();
  look._renderer = &body;
  look._scaler = &heightScaler;
  return {frame.Cube, look, body};
}

void EnemyTemplates::Register(engine::Templates& templates) {
  std::shared_ptr<engine::Material> body = MakeBodyMaterial();
  templates.Register(kEnemyCube, [body](GameObject& root) { BuildNormal(root, body); });
}

}  // namespace game
