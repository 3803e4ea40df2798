/*
 * Caches one UI hit test by frame number, so the first query on a frame with a new touch does the
 * work and later ones share its result.
 */
#include "game/hud/ui_touch_target.h"

#include "engine/runtime/scene_api.h"
#include "engine/runtime/time.h"
#include "engine/ui/ui_hit.h"
#include "game/board/controls.h"

namespace game {

UiTouchTarget& UiTouchTarget::Get() {
  if (UiTouchTarget* target = Instance()) return *target;
  return engine::NewObject("UiTouchTarget").AddComponent<UiTouchTarget>();
}

const engine::UiGraphic* UiTouchTarget::AtTouchDown() {
  const Controls* controls = Controls::Instance();
  if (!controls || !controls->TouchDown) return nullptr;
  const int64_t frame = engine::Time::FrameCount();
  // Compares frames, not results, so a touch that hit nothing is not tested again either.
  if (frame != frame_) {
    frame_ = frame;
    hit_ = engine::UiHit(controls->TouchPosition());
  }
  return hit_.Get();
}

}  // namespace game
