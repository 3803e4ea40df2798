#pragma once
// CustomTutorialHand: the tutorial's hand that shows the one gesture of the game. Started
// with two points of the world (where the offered cube rests, where it should go), it waits a
// moment with its picture off, then appears over the first point and drags to the second over
// kStrokeSeconds, easing in and out, and starts again from the first, for as long as it is
// left running. The points are turned into screen points when the stroke starts, with the
// main camera as it stands then.
//
// Its object carries a UI rectangle whose pivot is the fingertip: that is the point that
// travels from one end to the other.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class UiImage;
}

namespace game {

class CustomTutorialHand final : public engine::Component {
 public:
  // Long enough for the offered cube to have grown in and the camera to have settled.
  static constexpr float kShowAfter = 1.01f;
  static constexpr float kStrokeSeconds = 2.0f;

  engine::Ref<engine::UiImage> HandIcon;

  // Stops the running animation, if any, and starts over between these two world points.
  void StartAnimation(glm::vec3 startPos, glm::vec3 endPos);
  void OnDestroy() override;

  // The stroke is under way (the picture is on and moving).
  bool IsStroking() const { return stroke_.IsActive(); }

 private:
  engine::Routine AnimationRoutine(glm::vec3 startPos, glm::vec3 endPos);
  void SetIconShown(bool shown);

  engine::RoutineHandle _routine;
  engine::TweenHandle stroke_;
};

}  // namespace game
