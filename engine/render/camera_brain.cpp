#include "engine/render/camera_brain.h"

#include <glm/common.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/time/clock.h"

namespace engine {

CameraBrain::Pose CameraBrain::CurrentCameraPose() const {
  Pose p;
  p.Position = GetTransform().Position();
  p.Rotation = GetTransform().Rotation();
  if (const Camera* camera = GetGameObject().GetComponent<Camera>()) {
    p.FieldOfView = camera->FieldOfView;
    p.OrthographicSize = camera->OrthographicSize;
  }
  return p;
}

CameraBrain::Pose CameraBrain::PoseOf(const VirtualCamera& v) {
  return {v.GetTransform().Position(), v.GetTransform().Rotation(), v.FieldOfView, v.OrthographicSize};
}

void CameraBrain::Apply(const Pose& pose) {
  GetTransform().SetPosition(pose.Position);
  GetTransform().SetRotation(pose.Rotation);
  if (Camera* camera = GetGameObject().GetComponent<Camera>()) {
    camera->FieldOfView = pose.FieldOfView;
    camera->OrthographicSize = pose.OrthographicSize;
  }
}

void CameraBrain::LateUpdate() {
  VirtualCamera* next = VirtualCamera::Live();
  if (!next) return;
  if (next != live_.Get()) {
    // A take-over after the first glides from wherever the camera is now, which is also
    // right when the switch comes in the middle of another blend.
    blending_ = hadLive_ && BlendTime > 0.f;
    blendElapsed_ = 0.f;
    blendFrom_ = CurrentCameraPose();
    live_ = next;
    hadLive_ = true;
  }
  const Pose target = PoseOf(*next);
  if (!blending_) {
    Apply(target);
    return;
  }
  const Clock& clock = GetGameObject().GetWorld().GetClock();
  blendElapsed_ += static_cast<float>(IgnoreTimeScale ? clock.UnscaledDeltaTime() : clock.DeltaTime());
  // The tolerance absorbs float steps, so that a 0.5 s blend at 60 frames a second lands on
  // the 30th frame and not on the 31st.
  if (blendElapsed_ >= BlendTime * (1.f - 1e-5f)) {
    blending_ = false;
    Apply(target);
    return;
  }
  const float t = Evaluate(BlendEase, blendElapsed_, BlendTime);
  Apply({glm::mix(blendFrom_.Position, target.Position, t), glm::slerp(blendFrom_.Rotation, target.Rotation, t),
         glm::mix(blendFrom_.FieldOfView, target.FieldOfView, t),
         glm::mix(blendFrom_.OrthographicSize, target.OrthographicSize, t)});
}

}  // namespace engine
