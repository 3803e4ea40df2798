/*
 * Makes dialogs as inactive copies of templates and takes them from request to screen to
 * destruction. A request is shown directly or queued; when the shown dialog reports its close, the
 * next living one in the queue takes its place, and an empty queue lowers areThereActiveDialogs_
 * and clears the background. Queue and current dialog are held by Ref, so a dialog that has
 * vanished is noticed rather than used.
 */
#include "game/dialogs/dialog_mgr.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scene_api.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "game/devtools/developer_tools.h"
#include "game/dialogs/dialog_background.h"
#include "game/dialogs/message_dialog.h"
#include "game/dialogs/new_feature_dialog.h"
#include "game/dialogs/settings_dialog.h"
#include "game/gameflow/g_mgr.h"

namespace game {
namespace {

// The dialogs after which, once the level has ended, the publisher's cross-promotion comes
// back (the end-of-level dialog decides that for itself).
bool BringsCrossPromotionBack(const BaseDialog& dialog) {
  return dynamic_cast<const SettingsDialog*>(&dialog) || dynamic_cast<const MessageDialog*>(&dialog) ||
         dynamic_cast<const NewFeatureDialog*>(&dialog);
}

}  // namespace

void DialogMgr::Awake() {
  SceneSingleton::Awake();
  dialogTemplates = engine::Runtime::Current().GetTemplates().Folder(kTemplateFolder);
  if (DeveloperTools::DebugMode) engine::Log::Info("Loaded Dialogs: {}", dialogTemplates.size());
}

void DialogMgr::Update() {
  // After a normal close the flag is down or another dialog is current, so this does not fire a
  // second time. Passing false leaves the cross-promotion hidden.
  if (areThereActiveDialogs_ && !currentDialog) ShowNextOrFinish(false);
}

// [SECTION] making

bool DialogMgr::IsListed(const char* templateName) const {
  return std::find(dialogTemplates.begin(), dialogTemplates.end(), templateName) != dialogTemplates.end();
}

engine::GameObject* DialogMgr::MakeCopy(const char* templateName) {
  engine::Canvas* canvas = currentCanvas.Get();
  engine::GameObject* object = engine::Instantiate(templateName, canvas ? &canvas->GetTransform() : nullptr);
  if (!object) return nullptr;
  // Inactive first, so the copy is not seen before ShowDialog switches it on.
  object->SetActive(false);
  engine::Transform& transform = object->GetTransform();
  transform.SetLocalScale(glm::vec3(1.0f));
  transform.SetLocalPosition(glm::vec3(0.0f));
  return object;
}

void DialogMgr::DestroyCopy(engine::GameObject& copy) { engine::Destroy(copy); }

// [SECTION] showing and closing

void DialogMgr::DialogShowRequested(BaseDialog& dialog) {
  if (!areThereActiveDialogs_ && dialogQueue.empty()) ShowDialog(dialog);
  else dialogQueue.emplace_back(&dialog);
}

void DialogMgr::ShowDialog(BaseDialog& dialog) {
  areThereActiveDialogs_ = true;
  if (engine::UiGroup* tester = currentHitTester.Get()) tester->BlocksRaycasts = true;
  if (DialogBackground* background = dialogBackground.Get()) {
    if (dialog.ShowDialogBackground()) background->FadeIn(kBackgroundFadeSeconds);
    else background->FadeOut(kBackgroundFadeSeconds);
  }
  // Set before the dialog is activated and shown, so a close arriving from inside those calls is
  // already recognised as the shown dialog's.
  currentDialog = &dialog;
  dialog.GetGameObject().SetActive(true);
  if (engine::UiRect* rect = dialog.layoutRect()) rect->Stretch();
  dialog.DialogMgrShow();
  engine::Services::Publisher().HideCrossPromotion();
}

void DialogMgr::OnDialogClosed(BaseDialog& dialog) {
  // Both answers are taken before Destroy, while the dialog can still be asked.
  const bool wasShown = &dialog == currentDialog.Get();
  const bool crossPromotionAfter = BringsCrossPromotionBack(dialog);
  // A dialog closed while it still waited leaves the queue; the one on screen stays up.
  std::erase_if(dialogQueue, [&](const engine::Ref<BaseDialog>& queued) { return queued.Get() == &dialog; });
  engine::GameObject& object = dialog.GetGameObject();
  object.SetActive(false);
  // Off the canvas before Destroy, so the canvas no longer has it as a child when the next dialog
  // comes up.
  object.GetTransform().SetParent(nullptr);
  engine::Destroy(object);
  if (wasShown) ShowNextOrFinish(crossPromotionAfter);
}

void DialogMgr::ShowNextOrFinish(bool crossPromotionAfter) {
  if (BaseDialog* next = TakeNextQueued()) {
    ShowDialog(*next);
    return;
  }
  areThereActiveDialogs_ = false;
  if (DialogBackground* background = dialogBackground.Get()) background->FadeOut(kBackgroundFadeSeconds);
  const GMgr* game = GMgr::Instance();
  // Reached only with the queue empty, so the promotion does not appear over a following dialog.
  if (crossPromotionAfter && game && game->LevelEnded) engine::Services::Publisher().ShowCrossPromotion();
}

BaseDialog* DialogMgr::TakeNextQueued() {
  while (!dialogQueue.empty()) {
    BaseDialog* next = dialogQueue.front().Get();
    dialogQueue.pop_front();
    // Entries whose dialog is gone or going are dropped on the way: a queue of two dead entries
    // and a living one gives the living one and ends empty.
    if (next && !next->IsDestroying()) return next;
  }
  return nullptr;
}

void DialogMgr::OnDialogBackgroundClicked() {
  if (BaseDialog* dialog = currentDialog.Get()) dialog->OnDialogBackgroundClicked();
}

void DialogMgr::HideDialogBackground() {
  if (DialogBackground* background = dialogBackground.Get()) background->FadeOut(0.0f);
}

void DialogMgr::ClearQueue() {
  std::deque<engine::Ref<BaseDialog>> waiting;
  // Swapped out first, because Hide may lead to OnDialogClosed, which erases from dialogQueue; the
  // deque walked here must not change meanwhile.
  waiting.swap(dialogQueue);
  for (const engine::Ref<BaseDialog>& queued : waiting)
    if (BaseDialog* dialog = queued.Get()) dialog->Hide(true);
  // Only the waiting ones go: a dialog still on screen keeps the board behind it.
  const BaseDialog* shown = currentDialog.Get();
  // currentDialog can still point at a closed dialog, so being active is tested as well.
  if (!shown || !shown->IsActive()) areThereActiveDialogs_ = false;
}

}  // namespace game
