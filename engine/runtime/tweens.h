#pragma once
// Tweens: the calls game code makes to start tweens, sequences and delayed calls on the
// running Runtime's TweenManager, and to kill them by target. Every factory returns a handle
// whose setters chain:
//   Tweens::Move(transform, {2, 0, 4}, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([] {...});
// Transform tweens target their GameObject (so Kill(transform) finds them and they end
// quietly when it is destroyed). A getter / setter tween has no target unless SetTarget is
// given one; set it whenever the getter or setter reaches into an object, e.g. a UI fade:
//   Ref<CanvasGroup> ref = &group;
//   return Tweens::To([ref] { return ref->Alpha(); }, [ref](float a) { ref->SetAlpha(a); }, alpha, d)
//       .SetTarget(group);

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class Object;
class Transform;
class TweenManager;

class Tweens {
 public:
  // [SECTION] transforms; single-axis tweens write that axis only and read the others live
  static TweenHandle Move(Transform& transform, glm::vec3 end, float duration);
  static TweenHandle MoveX(Transform& transform, float end, float duration);
  static TweenHandle MoveY(Transform& transform, float end, float duration);
  static TweenHandle MoveZ(Transform& transform, float end, float duration);
  static TweenHandle LocalMove(Transform& transform, glm::vec3 end, float duration);
  static TweenHandle LocalMoveX(Transform& transform, float end, float duration);
  static TweenHandle LocalMoveY(Transform& transform, float end, float duration);
  static TweenHandle LocalMoveZ(Transform& transform, float end, float duration);
  // Euler degrees; see RotateMode.
  static TweenHandle Rotate(Transform& transform, glm::vec3 endEuler, float duration,
                            RotateMode mode = RotateMode::Fast);
  static TweenHandle LocalRotate(Transform& transform, glm::vec3 endEuler, float duration,
                                 RotateMode mode = RotateMode::Fast);
  static TweenHandle Scale(Transform& transform, glm::vec3 end, float duration);
  static TweenHandle Scale(Transform& transform, float end, float duration);
  static TweenHandle ScaleX(Transform& transform, float end, float duration);
  static TweenHandle ScaleY(Transform& transform, float end, float duration);
  static TweenHandle ScaleZ(Transform& transform, float end, float duration);
  // Shakes around the value it finds at start-up and returns exactly to it.
  static TweenHandle PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                                float elasticity = 1.0f);
  // Punches the local position.
  static TweenHandle PunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                                   float elasticity = 1.0f);

  // [SECTION] any value through a getter and a setter
  static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  static TweenHandle To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                        float duration);
  static TweenHandle To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                        float duration);
  static TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
  // Alpha only: the colour channels are read live and written back as they are.
  static TweenHandle Fade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                          float duration);

  // [SECTION] sequences and delayed calls
  static SequenceHandle NewSequence();
  // Fires on the first update at which the accumulated time reaches `seconds`; on unscaled
  // real time unless ignoreTimeScale is false.
  static TweenHandle DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = true);

  // [SECTION] killing
  static int Kill(const Object& target, bool complete = false);
  static int Kill(const Transform& target, bool complete = false);
  static void KillAll(bool complete = false);

  static TweenManager& Manager();
};

}  // namespace engine
