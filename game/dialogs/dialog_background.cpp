/*
 * Switches tap-catching at once and lets the colour follow in a tween. Both fades share FadeTo, so
 * a new fade takes over from one still running.
 */
#include "game/dialogs/dialog_background.h"

#include "engine/runtime/tweens.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "game/dialogs/dialog_mgr.h"

namespace game {

void DialogBackground::Awake() {
  if (engine::UiImage* image = background.Get()) image->RaycastTarget = false;
}

void DialogBackground::FadeIn(float time) { FadeTo(targetColor, time, true); }

void DialogBackground::FadeOut(float time) { FadeTo(defaultColor, time, false); }

void DialogBackground::FadeTo(engine::Color color, float time, bool catchesTaps) {
  engine::UiImage* image = background.Get();
  if (!image) return;
  image->RaycastTarget = catchesTaps;
  // The old tween goes first, or it would keep writing its own colour over the new fade.
  engine::Tweens::Kill(*image);
  // No time is no tween: the colour is there on this very frame.
  if (time <= 0.0f) image->Color = color;
  else engine::UiTweens::ColorTo(*image, color, time);
}

void DialogBackground::OnBackgroundClicked() {
  if (DialogMgr* manager = DialogMgr::Instance()) manager->OnDialogBackgroundClicked();
}

}  // namespace game
