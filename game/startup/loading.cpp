/*
 * Shows and hides one curtain by fading its group's opacity. Each call first kills the fade still
 * running on the group, so the last call decides the outcome; the flags for taps change at the
 * start or the end of a fade.
 */
#include "game/startup/loading.h"

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/runtime/tweens.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_tweens.h"

namespace game {

void Loading::Awake() {
  SceneSingleton::Awake();
  // A duplicate that did not become the instance is not kept across scene loads.
  if (Instance() == this) GetGameObject().DontDestroyOnLoad();
}

void Loading::Show() {
  engine::GameObject& curtain = GetGameObject();
  curtain.SetActive(true);
  // Last among its siblings draws above them.
  curtain.GetTransform().SetSiblingIndex(SIZE_MAX);
  engine::UiGroup* group = canvasGroup.Get();
  if (!group) return;
  // A hide still fading would otherwise switch the curtain off when it completes.
  engine::Tweens::Kill(*group);
  group->BlocksRaycasts = true;
  const engine::Ref<engine::UiGroup> ref = group;
  engine::UiTweens::Fade(*group, 1.0f, kShowSeconds).OnComplete([ref] {
    if (engine::UiGroup* faded = ref.Get()) faded->Interactable = true;
  });
}

void Loading::ShowImmediately() {
  GetGameObject().SetActive(true);
  engine::UiGroup* group = canvasGroup.Get();
  if (!group) return;
  engine::Tweens::Kill(*group);
  group->BlocksRaycasts = true;
  group->Alpha = 1.0f;
  group->Interactable = true;
}

void Loading::Hide() {
  engine::UiGroup* group = canvasGroup.Get();
  if (!group) return;
  engine::Tweens::Kill(*group);
  // Controls stop responding at once, but taps stay blocked until the curtain is fully clear.
  group->Interactable = false;
  const engine::Ref<engine::UiGroup> ref = group;
  const engine::Ref<engine::GameObject> curtain = &GetGameObject();
  engine::UiTweens::Fade(*group, 0.0f, kHideSeconds).OnComplete([ref, curtain] {
    if (engine::UiGroup* faded = ref.Get()) faded->BlocksRaycasts = false;
    if (engine::GameObject* object = curtain.Get()) object->SetActive(false);
  });
}

}  // namespace game
