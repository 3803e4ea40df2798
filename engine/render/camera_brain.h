#pragma once
// CameraBrain: sits on the real Camera and makes it follow the live VirtualCamera (position,
// rotation and lens) every LateUpdate. The first live camera is taken as is; when another one
// takes over, the brain blends from where the camera stands to the new one over BlendTime with
// an ease in and out, so a phase change glides instead of cutting. With no virtual camera
// active the camera is left where it is.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/virtual_camera.h"
#include "engine/tween/ease.h"

namespace engine {

class CameraBrain final : public Component {
 public:
  float BlendTime = 0.5f;  // seconds; 0 cuts
  Ease BlendEase = Ease::InOutSine;
  // Blend on unscaled time (a paused or slowed game still moves its camera).
  bool IgnoreTimeScale = false;

  VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
  bool IsBlending() const { return blending_; }

  void LateUpdate() override;

 private:
  struct Pose {
    glm::vec3 Position{0.f};
    glm::quat Rotation{1.f, 0.f, 0.f, 0.f};
    float FieldOfView = 60.f;
    float OrthographicSize = 5.f;
  };
  Pose CurrentCameraPose() const;
  static Pose PoseOf(const VirtualCamera& v);
  void Apply(const Pose& pose);

  Ref<VirtualCamera> live_;
  bool hadLive_ = false;
  bool blending_ = false;
  float blendElapsed_ = 0.f;
  Pose blendFrom_;
};

}  // namespace engine
