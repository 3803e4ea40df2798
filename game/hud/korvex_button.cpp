/*
 * Runs the press side of a touch button, while the relay on the same object raises the pointer
 * events. The relay's pointer-down records the button's reach and shrinks it; from then on Update
 * polls the touch controls and either cancels the press when a drag leaves that reach or restores
 * the scale when the touch lifts. The click is not fired here: its handlers sit on the relay's
 * pointer-up, and the relay checks IsTouchInBounds and its cancelled flag before it calls them.
 */
#include "game/hud/korvex_button.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/runtime/tweens.h"
#include "engine/ui/ui_rect.h"
#include "game/board/controls.h"

namespace game {
namespace {

// With no touch controls, input counts as locked, so a press is refused.
bool InputLocked() {
  const Controls* controls = Controls::Instance();
  return !controls || controls->InputLocked;
}

}  // namespace

KorvexButton& KorvexButton::AddTo(engine::GameObject& object) {
  auto& relay = object.AddComponent<KorvexButtonEventTrigger>();
  KorvexButton& button = object.AddComponent<KorvexButton>();
  // Each finds the other again when it wakes; set here too, so that handlers can be bound at
  // once and so that a relay woken before its button was added knows it.
  button.zbEventTrigger = &relay;
  relay.button = &button;
  return button;
}

// Without a relay the handler is dropped silently, so bind only once AddTo or Awake has set
// zbEventTrigger.
void KorvexButton::OnClick(const engine::Object* owner, std::string_view key, std::function<void()> fn) {
  if (KorvexButtonEventTrigger* relay = zbEventTrigger.Get()) relay->PointerUp.Add(owner, key, std::move(fn));
}

void KorvexButton::OnPress(const engine::Object* owner, std::string_view key, std::function<void()> fn) {
  if (KorvexButtonEventTrigger* relay = zbEventTrigger.Get()) relay->PointerDown.Add(owner, key, std::move(fn));
}

void KorvexButton::Awake() {
  engine::GameObject& object = GetGameObject();
  rt = object.GetComponent<engine::UiRect>();
  zbEventTrigger = object.GetComponent<KorvexButtonEventTrigger>();
  if (KorvexButtonEventTrigger* relay = zbEventTrigger.Get()) {
    relay->button = this;
    relay->PointerDown.Remove(this, &KorvexButton::EventTrigger_PointerDown);
    relay->PointerDown.Add(this, &KorvexButton::EventTrigger_PointerDown);
  } else {
    engine::Log::Error("KorvexButton on {} has no KorvexButtonEventTrigger beside it", object.Name());
  }
  // Chosen once: later changes to ScaleCustomObject do not reach gobToScale. If the toggle is on
  // with no object set, presses still work but nothing scales.
  gobToScale = ScaleCustomObject.Enabled ? ScaleCustomObject.gobToScale.Get() : &object;
}

void KorvexButton::OnDestroy() {
  // The tweens may run on another object, which can outlive the button.
  if (engine::GameObject* scaled = gobToScale.Get()) engine::Tweens::Kill(scaled->GetTransform());
}

// [SECTION] the press

void KorvexButton::EventTrigger_PointerDown() {
  if (InputLocked() || !ButtonEnabled) return;
  // The rectangle's own size in pixels of this screen (its canvas's scale factor folded in),
  // before any scale of its own or of its parents.
  const engine::UiRect* rect = rt.Get();
  const glm::vec2 size = rect ? rect->Frame().Area.Size() : glm::vec2(0.0f);
  // The margin counts on both sides: 200 by 80 pixels gives a reach of 230 by 110.
  widthOnTouchDownScaled = size.x + 2.0f * kTouchMarginPixels;
  heightOnTouchDownScaled = size.y + 2.0f * kTouchMarginPixels;
  isDown_ = true;
  ScaleTo(minScale);
}

bool KorvexButton::IsTouchInBounds() const {
  const Controls* controls = Controls::Instance();
  const engine::UiRect* rect = rt.Get();
  if (!controls || !rect) return false;
  const glm::vec2 touch = controls->TouchPosition();
  // The pivot is read afresh, so the reach follows a moving button while its size stays that of
  // the press. A width of 230 accepts 115 pixels to either side.
  const glm::vec2 pivot = rect->ScreenPivot();
  return std::abs(touch.x - pivot.x) <= widthOnTouchDownScaled * 0.5f &&
         std::abs(touch.y - pivot.y) <= heightOnTouchDownScaled * 0.5f;
}

void KorvexButton::Update() {
  if (!isDown_) return;
  const Controls* controls = Controls::Instance();
  if (!controls) return;
  // Cancelling clears isDown_, so a release on the same frame skips the branch below and does not
  // restart the scale tweens.
  if (controls->IsDragging && !IsTouchInBounds()) CancelClick();
  if (isDown_ && controls->TouchUp) {
    isDown_ = false;
    ScaleTo(maxScale);
  }
}

void KorvexButton::CancelClick() {
  isDown_ = false;
  // The flag outlasts this press: it holds back the pointer-up of the current touch, and the relay
  // clears it at the next press it accepts.
  if (KorvexButtonEventTrigger* relay = zbEventTrigger.Get()) relay->SetClickCancelled(true);
  engine::GameObject* scaled = gobToScale.Get();
  if (!ButtonEnabled || DontScaleOnClick || !scaled) return;
  engine::Transform& transform = scaled->GetTransform();
  engine::Tweens::Kill(transform, true);
  // Jumps to 1 at once instead of growing from the shrunk scale; the tweens then only cover the
  // way from 1 to maxScale.
  transform.SetLocalScale(glm::vec3(1.0f));
  engine::Tweens::ScaleX(transform, maxScale, kScaleSeconds).SetEase(engine::Ease::OutSine);
  engine::Tweens::ScaleY(transform, maxScale, kScaleSeconds).SetEase(engine::Ease::OutSine);
}

// Only x and y: z is no part of a flat button.
void KorvexButton::ScaleTo(float scale) {
  engine::GameObject* scaled = gobToScale.Get();
  if (DontScaleOnClick || !scaled) return;
  engine::Transform& transform = scaled->GetTransform();
  engine::Tweens::Kill(transform, true);
  engine::Tweens::ScaleX(transform, scale, kScaleSeconds).SetEase(engine::Ease::OutSine);
  engine::Tweens::ScaleY(transform, scale, kScaleSeconds).SetEase(engine::Ease::OutSine);
}

void KorvexButton::EmptyFunction() { engine::Log::Info("This is a placeholder function."); }

void KorvexButton::TTT() { engine::Log::Info("TTT"); }

}  // namespace game
