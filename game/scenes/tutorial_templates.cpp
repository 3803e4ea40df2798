#include "game/scenes/tutorial_templates.h"

#include <memory>

#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/scene_api.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/scenes/ui_icons.h"
#include "game/tutorial/custom_tutorial_hand.h"

namespace game {
namespace {

// A player cube's size (board_templates), a little larger so that it reads as the place the
// cube goes to rather than as a cube.
constexpr float kGhostSize = 1.6f;
constexpr engine::Color kGhostColor{0.55f, 0.85f, 1.0f, 0.45f};
// Reference units of the HUD canvas.
constexpr float kHandSize = 190.0f;

void BuildGhostCube(engine::GameObject& root, const std::shared_ptr<engine::Material>& look) {
  engine::GameObject& body = engine::NewObject("Body", &root.GetTransform());
  body.GetTransform().SetLocalPosition({0.0f, kGhostSize * 0.5f, 0.0f});
  body.GetTransform().SetLocalScale(glm::vec3(kGhostSize));
  auto& renderer = body.AddComponent<engine::MeshRenderer>(engine::Mesh::Cube(), look);
  renderer.CastShadows = false;
}

}  // namespace

void TutorialTemplates::Register(engine::Templates& templates) {
  auto look = engine::Material::Make(kGhostColor);
  look->Transparent = true;
  look->Lit = false;
  templates.Register(kGhostCube, [look](engine::GameObject& root) { BuildGhostCube(root, look); });
}

CustomTutorialHand& TutorialTemplates::BuildHand(engine::GameObject& canvas) {
  engine::GameObject& object = engine::NewObject(kHandName, &canvas.GetTransform());
  auto& rect = object.AddComponent<engine::UiRect>(glm::vec2(0.0f), glm::vec2(kHandSize));
  // The fingertip is the point that travels.
  rect.Pivot = {UiIcons::kHandTipX, UiIcons::kHandTipY};
  auto& icon = object.AddComponent<engine::UiImage>(engine::Color::White);
  icon.Sprite = UiIcons::Hand();
  icon.RaycastTarget = false;
  icon.SetEnabled(false);
  auto& hand = object.AddComponent<CustomTutorialHand>();
  hand.HandIcon = &icon;
  object.SetActive(false);
  return hand;
}

}  // namespace game
