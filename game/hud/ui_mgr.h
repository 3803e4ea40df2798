#pragma once
// UIMgr: the in-game HUD's manager — the rage meter bar, its label and its full-meter banner.
// Every reference is set in the scene; a HUD without one of them just does not show it.

#include "engine/core/ref.h"
#include "game/util/scene_singleton.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class ComboTextUI;

class UIMgr final : public SceneSingleton<UIMgr> {
 public:
  engine::Ref<ComboTextUI> RageMeterUI;
  engine::Ref<engine::UiImage> RageMeterSlider;
  engine::Ref<engine::UiText> RageMeterText;

  // Slides the bar to the game manager's meter over 0.2 s and writes "Rage 45%".
  void UpdateRageMeter();
};

}  // namespace game
