/*
 * Lets the rectangle do the screen maths: SetScreenPosition writes the matching anchored position,
 * which is read back as the result.
 */
#include "game/economy/ui_screen_space.h"

#include "engine/core/transform.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_tweens.h"

namespace game {

glm::vec2 UiScreenSpace::AnchoredPositionAt(engine::UiRect& rect, glm::vec2 screenPoint) {
  // The element really moves for a moment, so its own position must be saved first and restored
  // before returning.
  const glm::vec2 kept = rect.AnchoredPosition;
  rect.SetScreenPosition(screenPoint);
  const glm::vec2 there = rect.AnchoredPosition;
  rect.AnchoredPosition = kept;
  return there;
}

engine::TweenHandle UiScreenSpace::MoveTo(engine::UiRect& rect, glm::vec2 screenPoint, float duration) {
  return engine::UiTweens::AnchorMove(rect, AnchoredPositionAt(rect, screenPoint), duration);
}

void UiScreenSpace::SetParentKeepingPlace(engine::UiRect& rect, engine::Transform& parent) {
  // Read before the parent changes, while the old place can still be measured.
  const glm::vec2 pivot = rect.ScreenPivot();
  rect.GetTransform().SetParent(&parent, true);
  rect.SetScreenPosition(pivot);
}

}  // namespace game
