#pragma once
// HudTest plays the real game scene headless and presses its HUD and dialog controls the way a
// player does: with the TurnDriver's finger at the control's place on screen, through the
// UI's own hit test. Controls are found by the names of their objects (the scene's and the
// dialog templates' own names).

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "engine/runtime/scene_api.h"
#include "engine/ui/ui_rect.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/scenes/main_scene.h"
#include "tests/game/main_scene_fixture.h"

namespace test {

// The UI element of that name (the first one in creation order that is on screen), below
// `under` when given; none when there is no such element.
inline engine::UiRect* FindUi(std::string_view name, const engine::GameObject* under = nullptr) {
  if (under) {
    for (engine::UiRect* rect : under->GetComponentsInChildren<engine::UiRect>())
      if (rect->GetGameObject().Name() == name) return rect;
    return nullptr;
  }
  for (engine::UiRect* rect : engine::FindObjectsOfType<engine::UiRect>())
    if (rect->GetGameObject().Name() == name) return rect;
  return nullptr;
}

class HudTest : public MainSceneTest {
 protected:
  // The game scene with its first level loaded, waiting behind the start menu.
  void OpenMenu() {
    ASSERT_TRUE(runtime.GetScenes().LoadSceneNow(game::kMainSceneName, runtime.GetWorld()));
    runtime.RunFor(1.0);
  }

  // One tap: the finger down on the element's middle and up again where it went down.
  void Tap(const engine::UiRect& element) { TapAt(element.ScreenPivot()); }
  void TapAt(glm::vec2 point) {
    Press(point);
    Release();
  }
  // Taps the named element and lets what it opens animate in. False when it is not on screen.
  bool TapNamed(std::string_view name, const engine::GameObject* under = nullptr) {
    const engine::UiRect* element = FindUi(name, under);
    if (!element) return false;
    Tap(*element);
    runtime.RunFor(0.5);
    return true;
  }

  static game::DialogMgr& Dialogs() { return *game::DialogMgr::Instance(); }
  template <class T>
  static T* Shown() {
    return dynamic_cast<T*>(Dialogs().CurrentDialog());
  }
};

}  // namespace test
