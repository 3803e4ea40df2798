/*
 * Fades the image's alpha down and back in an endless loop while playing, and switches the object
 * off when stopped.
 */
#include "game/economy/incremental_glow.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"

namespace game {

engine::UiImage* IncrementalGlow::Image() {
  if (!image_) {
    image_ = GetGameObject().GetComponent<engine::UiImage>();
    // Read once, before a fade has touched the image; a later reading could take a half-faded
    // alpha for the authored one.
    if (const engine::UiImage* image = image_.Get()) fullAlpha_ = image->Color.a;
  }
  return image_.Get();
}

void IncrementalGlow::OnDestroy() { breath_.Kill(); }

void IncrementalGlow::Play() {
  if (playing_) return;
  playing_ = true;
  GetGameObject().SetActive(true);
  engine::UiImage* image = Image();
  if (!image) return;
  image->Color.a = fullAlpha_;
  breath_ = engine::UiTweens::Fade(*image, fullAlpha_ * kLowShare, kBreathSeconds)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
}

void IncrementalGlow::Stop() {
  if (playing_) {
    playing_ = false;
    breath_.Kill();
    if (engine::UiImage* image = Image()) image->Color.a = fullAlpha_;
  }
  // Outside the check, so a halo that was not playing is switched off too.
  GetGameObject().SetActive(false);
}

}  // namespace game
