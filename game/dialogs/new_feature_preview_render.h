#pragma once
// NewFeaturePreviewRender: the rig that draws the new-feature card's live picture. It holds
// one still model per feature (objects, indexed by GameFeatureType value), each a copy of the
// feature's real obstacle or enemy cube template with its behaviour taken off, and a camera
// that sees only their layer and draws into a render-target texture, which the card's image
// shows. ActivateFeature shows that feature's model, turning slowly, and switches the camera
// on; Deactivate switches everything off again, so the rig costs nothing while no card is up.
//
// The rig stands far off the board (beyond any board camera's far plane) on a layer of its
// own, so nothing of the game and nothing of it ever shows in the other's picture.

#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "game/dialogs/game_feature_type.h"
#include "game/util/scene_singleton.h"

namespace engine {
class Camera;
}

namespace game {

class NewFeaturePreviewRender final : public SceneSingleton<NewFeaturePreviewRender> {
 public:
  static constexpr const char* kLayerName = "FeaturePreview";
  static constexpr int kPictureSize = 512;
  static constexpr float kTurnDegreesPerSecond = 40.0f;

  // [SECTION] scene fields
  // One model per feature, by GameFeatureType value.
  std::vector<engine::Ref<engine::GameObject>> objects;
  engine::Ref<engine::Camera> previewCamera;

  // Makes the picture and hands it to the camera; models and camera start switched off.
  void Awake() override;
  // Turns the shown model about the vertical.
  void Update() override;

  // The picture the camera draws into, for the card's image.
  const std::shared_ptr<const engine::Texture>& Picture() const { return picture_; }
  // Every model off, then the feature's one on (none when the value is beyond the list),
  // and the camera on while a model shows.
  void ActivateFeature(GameFeatureType featureType);
  void Deactivate();
  // The model that shows now; none when the rig is off.
  engine::GameObject* Shown() const { return shown_.Get(); }

  // A still copy of the template at `offset` and `scale` under the rig, switched off, as the
  // next entry of objects: only its meshes are kept, on the rig's layer, without shadows.
  engine::GameObject& AddPreview(std::string_view templateName, glm::vec3 offset, float scale);

 private:
  std::shared_ptr<const engine::Texture> picture_;
  engine::Ref<engine::GameObject> shown_;
};

}  // namespace game
