/*
 * Polls the touch controls each frame and turns the start and end of a touch into a sprite change,
 * a notification and the shared PressedDown flag. Visibility lives in the image's enabled state,
 * which IsShown reads, so touches are still reported while the pointer is hidden.
 */
#include "game/hud/ui_mouse_controller.h"

#include "engine/runtime/runtime.h"
#include "engine/input/input.h"
#include "game/board/controls.h"

namespace game {

void UIMouseController::Awake() {
  ChangeCursor(CursorType::Default);
  DisableMouse();
}

void UIMouseController::Update() {
  if (const Controls* controls = Controls::Instance()) {
    if (controls->TouchDown) {
      ChangeCursor(CursorType::Clicked);
      // Listeners run before the flag changes, so inside OnPressedButton a first press still reads
      // PressedDown as false.
      OnPressedButton.Invoke();
      PressedDown = true;
    }
    // Not an else: if both flags are set in one frame, both notifications go out and the default
    // image stays.
    if (controls->TouchUp) {
      ChangeCursor(CursorType::Default);
      OnReleasedButton.Invoke();
      PressedDown = false;
    }
    // A hidden pointer need not follow: placing it costs the UI a walk up its parents.
    if (engine::UiRect* hand = Hand.Get(); hand && IsShown())
      hand->SetScreenPosition(controls->TouchPosition() + Offset);
  }
  // Outside the Controls check, so the key works in a scene without them.
  if (engine::Runtime::Current().GetInput().GetKeyDown(engine::KeyCode::Space)) {
    if (IsShown()) DisableMouse();
    else EnableMouse();
  }
}

void UIMouseController::EnableMouse() {
  if (engine::UiImage* image = Image.Get()) image->SetEnabled(true);
}

void UIMouseController::DisableMouse() {
  if (engine::UiImage* image = Image.Get()) image->SetEnabled(false);
}

bool UIMouseController::IsShown() const {
  const engine::UiImage* image = Image.Get();
  return image && image->Enabled();
}

void UIMouseController::ChangeCursor(CursorType cursorType) {
  if (engine::UiImage* image = Image.Get()) image->Sprite = cursorType == CursorType::Clicked ? cursorClicked : cursor;
}

}  // namespace game
