#pragma once
// DialogMgr: the scene's registry and factory of dialogs, which it shows one at a time. It
// lists the dialog templates of the resource folder "Dialogs" when it is created; each dialog
// class names its template (T::kTemplateName), so a dialog is made by its type. A made dialog
// waits inactive under the dialog canvas until its caller shows it; a dialog asked for while
// another is up (or others wait) joins the end of the queue and is shown when the ones before
// it have closed, the background staying dimmed in between.
//
// While any dialog is shown or waiting, AreThereActiveDialogs is true: the board ignores
// touches meanwhile.

#include <deque>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/services/services.h"
#include "engine/ui/canvas.h"
#include "game/dialogs/base_dialog.h"
#include "game/util/scene_singleton.h"

namespace engine {
class UiGroup;
}

namespace game {

class DialogBackground;

class DialogMgr final : public SceneSingleton<DialogMgr> {
 public:
  static constexpr const char* kTemplateFolder = "Dialogs";
  static constexpr float kBackgroundFadeSeconds = 0.35f;

  // [SECTION] scene fields
  // Parent of every dialog made.
  engine::Ref<engine::Canvas> currentCanvas;
  // The dialog canvas's taps: switched on whenever a dialog is shown.
  engine::Ref<engine::UiGroup> currentHitTester;
  engine::Ref<DialogBackground> dialogBackground;

  void Awake() override;
  // A shown dialog destroyed without closing (its scene going, a test) must not hold the
  // board and the queue for ever: it counts as closed on the next frame.
  void Update() override;

  // [SECTION] making dialogs
  // Makes the dialog, runs its OnCreate and shows it (for dialogs that need no filling in).
  template <class T>
  static T* Show() {
    T* dialog = CreateAndWait<T>();
    if (!dialog) return nullptr;
    dialog->Show();
    engine::Services::Publisher().HideCrossPromotion();
    return dialog;
  }

  // Makes the dialog and runs its OnCreate, without showing it. None (and a log line) when the
  // scene has no manager or the folder no template for T.
  template <class T>
  static T* CreateAndWait() {
    DialogMgr* manager = Instance();
    if (!manager) {
      engine::Log::Error("No DialogMgr in the scene to make a {}", T::kTemplateName);
      return nullptr;
    }
    T* dialog = manager->_Create<T>();
    if (dialog) dialog->OnCreate();
    return dialog;
  }

  // The template T is made from, when the folder lists it; null otherwise.
  template <class T>
  const char* GetTemplate() const {
    return IsListed(T::kTemplateName) ? T::kTemplateName : nullptr;
  }
  const std::vector<std::string>& DialogTemplates() const { return dialogTemplates; }

  // [SECTION] showing and closing
  // Shows the dialog now if nothing is shown or waiting, else queues it (last).
  void DialogShowRequested(BaseDialog& dialog);
  // From the dialog, at the end of its out-animation: removes it and shows the next one.
  void OnDialogClosed(BaseDialog& dialog);
  void OnDialogBackgroundClicked();
  void HideDialogBackground();
  // Closes every waiting dialog at once and forgets them; the shown one stays.
  void ClearQueue();

  // A dialog is shown, or waits to be.
  bool AreThereActiveDialogs() const { return areThereActiveDialogs_; }
  // The dialog shown last (it stays set after it closed, until it is gone).
  BaseDialog* CurrentDialog() const { return currentDialog.Get(); }
  size_t QueuedDialogs() const { return dialogQueue.size(); }

 private:
  template <class T>
  T* _Create() {
    const char* name = GetTemplate<T>();
    if (!name) {
      engine::Log::Error("No dialog template {} in \"{}\"", T::kTemplateName, kTemplateFolder);
      return nullptr;
    }
    engine::GameObject* object = MakeCopy(name);
    if (!object) return nullptr;
    T* dialog = object->GetComponent<T>();
    if (!dialog) {
      engine::Log::Error("Dialog template {} has no {} on it", name, T::kTemplateName);
      DestroyCopy(*object);
    }
    return dialog;
  }
  bool IsListed(const char* templateName) const;
  // The copy of a template, inactive, at the canvas's origin.
  engine::GameObject* MakeCopy(const char* templateName);
  static void DestroyCopy(engine::GameObject& copy);
  void ShowDialog(BaseDialog& dialog);
  // Nothing is shown any more: the next waiting dialog comes up, or the background clears.
  void ShowNextOrFinish(bool crossPromotionAfter);
  // The first queued dialog that still exists, taken off the queue; null when none is left.
  BaseDialog* TakeNextQueued();

  bool areThereActiveDialogs_ = false;
  std::deque<engine::Ref<BaseDialog>> dialogQueue;
  engine::Ref<BaseDialog> currentDialog;
  std::vector<std::string> dialogTemplates;
};

}  // namespace game
