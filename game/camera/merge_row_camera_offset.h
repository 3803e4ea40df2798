#pragma once
// MergeRowCameraOffset: the one thing GameCameraOffset and MenuCameraOffset do, on every level
// load: stand their camera over the middle of the merge row, between the first merge cube
// (board x 1.5) and the last one, keeping its height and distance.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/virtual_camera.h"

namespace game {

class MergeRowCameraOffset : public engine::Component {
 public:
  // The virtual camera of the same object, found when created.
  engine::Ref<engine::VirtualCamera> _gameCam;

  void Awake() override;
  void OnDestroy() override;

  // Nothing happens before the level has its merge cubes.
  void UpdateCameraOffset();

 protected:
  MergeRowCameraOffset() = default;
};

}  // namespace game
