#pragma once
// DialogMgr: the scene's factory of dialogs. It lists the dialog templates of the resource
// folder "Dialogs" when it is created; each dialog class names its own template
// (T::kTemplateName). A dialog is made inactive under the dialog canvas and handed back to
// the caller, who fills it in and shows it.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "game/util/scene_singleton.h"

namespace game {

class DialogMgr final : public SceneSingleton<DialogMgr> {
 public:
  static constexpr const char* kTemplateFolder = "Dialogs";

  // Parent of every dialog made; set in the scene.
  engine::Ref<engine::Canvas> currentCanvas;

  void Awake() override;

  // Makes the dialog and runs its OnCreate, without showing it. None (and a log line) when the
  // scene has no manager or the folder no template for T.
  template <class T>
  static T* CreateAndWait() {
    DialogMgr* manager = Instance();
    if (!manager) {
      engine::Log::Error("No DialogMgr in the scene to make a {}", T::kTemplateName);
      return nullptr;
    }
    T* dialog = manager->Create<T>();
    if (dialog) dialog->OnCreate();
    return dialog;
  }

  const std::vector<std::string>& DialogTemplates() const { return dialogTemplates_; }

  // A dialog has been shown and not yet closed. There is no queue yet, so this is whether any
  // dialog under the canvas is up (shown and not hidden); the board ignores touches meanwhile.
  bool AreThereActiveDialogs() const;

 private:
  template <class T>
  T* Create() {
    engine::GameObject* object = MakeCopy(T::kTemplateName);
    if (!object) return nullptr;
    T* dialog = object->GetComponent<T>();
    if (!dialog) {
      engine::Log::Error("Dialog template {} has no {} on it", T::kTemplateName, T::kTemplateName);
      DestroyCopy(*object);
    }
    return dialog;
  }
  // The copy of a listed template, inactive, at the canvas's origin; none when not listed.
  engine::GameObject* MakeCopy(const char* templateName);
  static void DestroyCopy(engine::GameObject& copy);

  std::vector<std::string> dialogTemplates_;
};

}  // namespace game
