#include "game/hud/korvex_button_event_trigger.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_tree.h"
#include "game/board/controls.h"
#include "game/hud/korvex_button.h"
#include "game/hud/ui_touch_target.h"

namespace game {
namespace {

bool InputLocked() {
  const Controls* controls = Controls::Instance();
  return !controls || controls->InputLocked;
}

}  // namespace

void KorvexButtonEventTrigger::Awake() {
  if (KorvexButton* own = GetGameObject().GetComponent<KorvexButton>()) button = own;
}

void KorvexButtonEventTrigger::Update() {
  const Controls* controls = Controls::Instance();
  // While locked the flags hold their last values: they say nothing new.
  if (!controls || controls->InputLocked) return;
  // Only an accepted press is followed by its pointer-up: a tap the button could not take
  // (a dialog still animating in) does not click when it ends.
  if (controls->TouchDown && IsUnderTouch()) pressed_ = OnPointerDown();
  if (controls->TouchUp && pressed_) {
    pressed_ = false;
    OnPointerUp();
  }
}

bool KorvexButtonEventTrigger::OnPointerDown() {
  if (InputLocked() || !MayAnswer()) return false;
  clickCancelled_ = false;
  PointerDown.Invoke();
  return true;
}

void KorvexButtonEventTrigger::OnPointerUp() {
  if (InputLocked() || !MayAnswer() || clickCancelled_) return;
  const KorvexButton* owner = button.Get();
  if (!owner || !owner->ButtonEnabled || !owner->IsTouchInBounds()) return;
  PointerUp.Invoke();
}

bool KorvexButtonEventTrigger::IsUnderTouch() const {
  const engine::UiGraphic* hit = UiTouchTarget::Get().AtTouchDown();
  if (!hit) return false;
  const engine::Transform& self = GetTransform();
  for (const engine::Transform* t = &hit->GetTransform(); t; t = t->Parent())
    if (t == &self) return true;
  return false;
}

bool KorvexButtonEventTrigger::MayAnswer() const { return engine::UiInteractable(GetGameObject()); }

}  // namespace game
