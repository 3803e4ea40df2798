#pragma once
// UiTouchTarget: what the touch that began this frame landed on in the UI, found by the UI's
// hit test once per frame for every control of the scene, instead of once per control. The
// first control that asks on a frame makes the scene's one (and it stays for the scene).

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/ui/ui_graphic.h"
#include "game/util/scene_singleton.h"

namespace game {

class UiTouchTarget final : public SceneSingleton<UiTouchTarget> {
 public:
  // The scene's one, made when it has none.
  static UiTouchTarget& Get();

  // The graphic under the touch that began this frame (the touch controls' TouchDown); null on
  // every other frame and over no element.
  const engine::UiGraphic* AtTouchDown();

 private:
  int64_t frame_ = -1;
  engine::Ref<engine::UiGraphic> hit_;
};

}  // namespace game
