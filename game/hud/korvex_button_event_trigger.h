#pragma once
// KorvexButtonEventTrigger: the pointer-event relay of a KorvexButton, on the same object. It
// turns the touch controls' flags into the two UI events of its object — pointer-down when a
// touch begins over it (the tap lands on its graphic or on one below it, by the UI's own hit
// test, UiTouchTarget), pointer-up when that touch ends, wherever it ends — and passes them
// to the handlers set on it: PointerDown (the button's own press among them) and PointerUp
// (the click). Nothing passes while the controls' input is locked, and nothing while a group
// above says its controls may not answer (a dialog animating in or out); a pointer-up passes
// only if the button is enabled, the finger is still within the button's reach and the press
// was not cancelled.
//
// Add it before its button (KorvexButton::AddTo does), so that on a frame that both presses
// and releases the button hears the press before its own step looks for the release.

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/ref.h"

namespace game {

class KorvexButton;

class KorvexButtonEventTrigger final : public engine::Component {
 public:
  engine::Ref<KorvexButton> button;
  engine::Notification<> PointerDown;
  engine::Notification<> PointerUp;

  bool ClickCancelled() const { return clickCancelled_; }
  void SetClickCancelled(bool cancelled) { clickCancelled_ = cancelled; }

  // Finds its button.
  void Awake() override;
  void Update() override;

  // The UI events; Update raises them from the touch controls. False: the press was ignored.
  bool OnPointerDown();
  void OnPointerUp();

 private:
  // The touch that began this frame landed on this object or below it.
  bool IsUnderTouch() const;
  bool MayAnswer() const;

  bool pressed_ = false;
  bool clickCancelled_ = false;
};

}  // namespace game
