/*
 * Turns this frame's mouse and touch input into at most one clicked element. Poll runs Press once
 * for the mouse and once for each event of the finger being followed; Press remembers the element
 * under the pointer between frames and compares it at release. Mouse and finger keep separate
 * memories, so neither disturbs the other's press.
 */
#include "engine/services/pointer_click.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_hit.h"
#include "engine/ui/ui_tree.h"

namespace engine {

UiGraphic* PointerClick::Press(Ref<UiGraphic>& pressed, bool down, bool up, glm::vec2 position) {
  // Down is handled before up, so a press and release within one frame still count.
  if (down) pressed = UiHit(position);
  if (!up) return nullptr;
  UiGraphic* released = UiHit(position);
  UiGraphic* was = pressed.Get();
  pressed.Reset();
  // Two misses compare equal as null, so the null test must come first.
  if (!released || released != was || !UiInteractable(released->GetGameObject())) return nullptr;
  return released;
}

UiGraphic* PointerClick::Poll(const Input& input) {
  UiGraphic* clicked =
      Press(mousePressed_, input.GetMouseButtonDown(0), input.GetMouseButtonUp(0), input.MousePosition());
  for (int i = 0; i < input.TouchCount(); ++i) {
    const Touch touch = input.GetTouch(i);
    // Only a touch that begins while no finger is followed is taken up; a second finger is skipped
    // until the first ends or is cancelled.
    const bool began = touch.Phase == TouchPhase::Began && touchFinger_ < 0;
    if (began) touchFinger_ = touch.FingerId;
    if (touch.FingerId != touchFinger_) continue;
    const bool ended = touch.Phase == TouchPhase::Ended;
    const bool canceled = touch.Phase == TouchPhase::Canceled;
    // A cancelled touch never reaches the release branch of Press, so its remembered element is
    // dropped here.
    if (canceled) touchPressed_.Reset();
    if (ended || canceled) touchFinger_ = -1;
    // A mouse click wins over a touch click in the same frame, yet Press still runs to clear the
    // touch state.
    if (UiGraphic* hit = Press(touchPressed_, began, ended, touch.Position); hit && !clicked) clicked = hit;
  }
  return clicked;
}

}  // namespace engine
