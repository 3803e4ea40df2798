/*
 * Keeps a list of inert model copies and lets one at a time turn in front of a camera that draws
 * into a texture. Awake makes that texture, AddPreview fills the list, and ActivateFeature and
 * Deactivate switch a model and the camera together. They share shown_: Update turns the model it
 * points at and does nothing while it is empty.
 */
#include "game/dialogs/new_feature_preview_render.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/scene_api.h"
#include "engine/runtime/time.h"

namespace game {
namespace {

// Only what draws a model stays on its preview: everything else (the cube's or obstacle's
// behaviour, its trigger volumes, its effects) would play a part in the game.
void MakeStill(engine::GameObject& object, int layer) {
  object.SetLayer(layer);
  for (const std::unique_ptr<engine::Component>& component : object.Components()) {
    // The transform is in the component list too, and it has to stay: it holds the model's pose
    // and its children.
    if (component.get() == &object.GetTransform()) continue;
    if (auto* renderer = dynamic_cast<engine::MeshRenderer*>(component.get())) {
      renderer->CastShadows = false;
      continue;
    }
    engine::Destroy(*component);
  }
  engine::Transform& transform = object.GetTransform();
  // Children need the layer as well, since the camera picks out the model's parts by layer.
  for (size_t i = 0; i < transform.ChildCount(); ++i) MakeStill(transform.GetChild(i).GetGameObject(), layer);
}

}  // namespace

void NewFeaturePreviewRender::Awake() {
  SceneSingleton::Awake();
  picture_ = engine::Texture::RenderTarget(kPictureSize, kPictureSize);
  if (engine::Camera* camera = previewCamera.Get()) {
    camera->TargetTexture = picture_;
    camera->GetGameObject().SetActive(false);
  }
}

void NewFeaturePreviewRender::Update() {
  if (engine::GameObject* model = shown_.Get())
    model->GetTransform().Rotate({0.0f, kTurnDegreesPerSecond * engine::Time::DeltaTime(), 0.0f});
}

void NewFeaturePreviewRender::ActivateFeature(GameFeatureType featureType) {
  for (const engine::Ref<engine::GameObject>& object : objects)
    if (engine::GameObject* o = object.Get()) o->SetActive(false);
  const auto index = static_cast<size_t>(featureType);
  // A value past the end of the list leaves shown_ empty, which also keeps the camera off below.
  shown_ = index < objects.size() ? objects[index].Get() : nullptr;
  if (engine::GameObject* model = shown_.Get()) model->SetActive(true);
  if (engine::Camera* camera = previewCamera.Get()) camera->GetGameObject().SetActive(shown_ != nullptr);
}

void NewFeaturePreviewRender::Deactivate() {
  if (engine::GameObject* model = shown_.Get()) model->SetActive(false);
  shown_.Reset();
  if (engine::Camera* camera = previewCamera.Get()) camera->GetGameObject().SetActive(false);
}

engine::GameObject& NewFeaturePreviewRender::AddPreview(std::string_view templateName, glm::vec3 offset, float scale) {
  engine::GameObject& holder =
      engine::NewObject("Preview" + std::to_string(objects.size()), &GetTransform());
  // Off before the copy is made: its behaviour never wakes, so it never joins the game.
  holder.SetActive(false);
  holder.GetTransform().SetLocalPosition(offset);
  holder.GetTransform().SetLocalScale(glm::vec3(scale));
  if (engine::GameObject* copy = engine::Instantiate(templateName, &holder.GetTransform())) {
    // Centred on the holder, which is what Update turns, so the model spins in place and does not
    // circle.
    copy->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    MakeStill(*copy, engine::LayerMask::NameToLayer(kLayerName));
  } else {
    engine::Log::Error("No template {} for a feature preview", templateName);
  }
  // Added even when the template was not found: the empty holder keeps later models at their
  // GameFeatureType index. Calls therefore have to come in the order of those values.
  objects.emplace_back(&holder);
  return holder;
}

}  // namespace game
