#pragma once
// KorvexButton: the game's touch button. It shrinks while pressed and springs back when the
// finger lifts; a finger dragged off it cancels the press, and its click (the pointer-up
// handlers of its relay, KorvexButtonEventTrigger) fires only when the finger is lifted within
// the button's reach: its rectangle as it was at the press, plus kTouchMarginPixels on every
// side. Every control of the dialogs and the HUD is one; none answers while the touch
// controls' input is locked.
//
//   KorvexButton& restart = KorvexButton::AddTo(object);
//   restart.OnClick(&manager, &GMgr::RestartGameClicked);

#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/hud/korvex_button_event_trigger.h"

namespace engine {
class UiRect;
}

namespace game {

// Another object to shrink instead of the button's own (a card around a small hit area).
struct CustomGobToScaleToggle {
  bool Enabled = false;
  engine::Ref<engine::GameObject> gobToScale;
};

class KorvexButton final : public engine::Component {
 public:
  static constexpr float kTouchMarginPixels = 15.0f;
  static constexpr float kScaleSeconds = 0.1f;

  // [SECTION] scene fields
  CustomGobToScaleToggle ScaleCustomObject;
  // No press animation at all.
  bool DontScaleOnClick = false;
  float minScale = 0.9f;
  float maxScale = 1.0f;
  // Presses and clicks are taken only while set.
  bool ButtonEnabled = true;

  // [SECTION] found when it is made
  engine::Ref<engine::GameObject> gobToScale;
  engine::Ref<engine::UiRect> rt;
  engine::Ref<KorvexButtonEventTrigger> zbEventTrigger;

  // [SECTION] the press
  bool IsDown() const { return isDown_; }
  // The reach recorded at the last accepted press, in screen pixels.
  float widthOnTouchDownScaled = 0.0f;
  float heightOnTouchDownScaled = 0.0f;

  // The relay and the button on `object`, in the order they must run.
  static KorvexButton& AddTo(engine::GameObject& object);
  // The click: handlers of the relay's pointer-up.
  template <class C>
  void OnClick(C* owner, void (C::*fn)()) {
    if (KorvexButtonEventTrigger* relay = zbEventTrigger.Get()) relay->PointerUp.Add(owner, fn);
  }
  void OnClick(const engine::Object* owner, std::string_view key, std::function<void()> fn);
  // More handlers of the relay's pointer-down, beside the button's own press.
  void OnPress(const engine::Object* owner, std::string_view key, std::function<void()> fn);

  void Awake() override;
  // While pressed: cancels when the finger is dragged out of reach, springs back when it lifts.
  void Update() override;
  void OnDestroy() override;

  void EventTrigger_PointerDown();
  void CancelClick();
  // The touch is within the reach recorded at the press, edges included.
  bool IsTouchInBounds() const;

  void EmptyFunction();
  void TTT();

 private:
  void ScaleTo(float scale);

  bool isDown_ = false;
};

}  // namespace game
