#pragma once
// Loading: the full-screen curtain the game draws over level loads. It fades in (0.3 s) with
// input blocked, becomes interactable once opaque, and fades out (0.15 s) before switching
// itself off. A Show during a fade-out turns the fade around from where it stands, and so does
// a Hide during a fade-in. The curtain outlives scene loads, so a reloaded game scene finds
// it where it was.

#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "game/util/scene_singleton.h"

namespace engine {
class UiGroup;
}

namespace game {

class Loading final : public SceneSingleton<Loading> {
 public:
  static constexpr float kShowSeconds = 0.3f;
  static constexpr float kHideSeconds = 0.15f;

  // The curtain's group: its opacity, whether it is interactable and whether it blocks taps.
  engine::Ref<engine::UiGroup> canvasGroup;

  void Awake() override;

  void Show();
  void ShowImmediately();
  void Hide();
};

}  // namespace game
