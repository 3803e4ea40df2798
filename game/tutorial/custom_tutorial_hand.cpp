/*
 * Runs the hand as a routine that hides the picture, waits, projects both world points to the
 * screen and then hands over to an endlessly looping tween. The routine ends there, so the stroke
 * lives on in its handle and has to be killed separately.
 */
#include "game/tutorial/custom_tutorial_hand.h"

#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/runtime/tweens.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_tweens.h"

namespace game {

void CustomTutorialHand::StartAnimation(glm::vec3 startPos, glm::vec3 endPos) {
  // An earlier routine still in its wait would otherwise start a second stroke.
  StopRoutine(_routine);
  _routine = StartRoutine(AnimationRoutine(startPos, endPos));
}

// The stroke loops without end, so it never finishes by itself.
void CustomTutorialHand::OnDestroy() { stroke_.Kill(); }

void CustomTutorialHand::SetIconShown(bool shown) {
  if (engine::UiImage* icon = HandIcon.Get()) icon->SetEnabled(shown);
}

engine::Routine CustomTutorialHand::AnimationRoutine(glm::vec3 startPos, glm::vec3 endPos) {
  engine::UiRect* rect = GetGameObject().GetComponent<engine::UiRect>();
  if (rect) engine::Tweens::Kill(*rect, true);
  stroke_.Kill();
  SetIconShown(false);
  co_await engine::WaitForSeconds{kShowAfter};

  SetIconShown(true);
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera || !rect) co_return;
  const glm::vec3 from = camera->WorldToScreenPoint(startPos);
  const glm::vec3 to = camera->WorldToScreenPoint(endPos);
  // The stroke moves the anchored position: work out where the fingertip stands over each end.
  rect->SetScreenPosition({to.x, to.y});
  // Read before the next line moves the rectangle back to the start, which is where the stroke
  // sets off from.
  const glm::vec2 end = rect->AnchoredPosition;
  rect->SetScreenPosition({from.x, from.y});
  stroke_ = engine::UiTweens::AnchorMove(*rect, end, kStrokeSeconds)
                .SetEase(engine::Ease::InOutCubic)
                .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace game
