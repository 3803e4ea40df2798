/*
 * Builds a dialog's in- and out-animation as two paused sequences and plays them on request. Awake
 * fills both according to the animation type; DialogMgrShow restarts the first and Hide the
 * second. The sequences call the four animation hooks at their start and end, and these hooks
 * switch the taps, the controls and the back key. The last hook reports to DialogMgr, which is how
 * a hidden dialog leaves the queue. Show only asks the manager, so nothing moves until the manager
 * calls DialogMgrShow.
 */
#include "game/dialogs/base_dialog.h"

#include <cstdint>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_tweens.h"
#include "game/dialogs/dialog_mgr.h"

namespace game {
namespace {

// The bounce of SCALE: up to 1.02, down to 0.99, back to 1, each a third of the in-time.
constexpr float kBounceStep = 0.33f;
// Also the size to which a SCALE dialog grows while it goes out.
constexpr float kBounceHigh = 1.02f;
constexpr float kBounceLow = 0.99f;
// The canvases' reference size, for a dialog made outside any canvas.
constexpr glm::vec2 kReferenceCanvas{1080.0f, 1920.0f};

// A sequence callback that runs `step` on the dialog, if the dialog is still there.
template <class F>
std::function<void()> OnDialog(BaseDialog& dialog, F step) {
  // The callback keeps a Ref instead of a plain pointer, since it may run after the dialog has
  // been destroyed; the Ref is then empty and the step is skipped.
  engine::Ref<BaseDialog> self = &dialog;
  return [self, step] {
    if (BaseDialog* d = self.Get()) step(*d);
  };
}

// Pausing at once keeps the sequence from playing while Awake is still filling it; it waits for a
// Restart.
engine::SequenceHandle PausedSequenceOn(engine::GameObject& object) {
  engine::SequenceHandle sequence = engine::Tweens::NewSequence().SetTarget(object);
  sequence.Pause();
  return sequence;
}

}  // namespace

engine::UiGroup* BaseDialog::canvasGroup() const { return canvasGroup_.Get(); }
engine::UiRect* BaseDialog::layoutRect() const { return layoutRect_.Get(); }

// [SECTION] set-up

void BaseDialog::Awake() {
  engine::GameObject& object = GetGameObject();
  layoutRect_ = object.GetComponent<engine::UiRect>();
  canvasGroup_ = object.GetComponent<engine::UiGroup>();
  const DialogAnimationType type = GetAnimationType();
  // Until it animates in, a made dialog neither catches taps nor hides its controls.
  if (engine::UiGroup* group = canvasGroup_.Get()) {
    group->Interactable = true;
    group->BlocksRaycasts = false;
    // Only a FADE dialog starts transparent, because only its in-animation raises the alpha.
    group->Alpha = type == DialogAnimationType::FADE ? 0.0f : 1.0f;
  }
  inSequence = PausedSequenceOn(object);
  outSequence = PausedSequenceOn(object);
  // The type, times and eases are read from the virtual getters here, once. A getter that answers
  // differently later does not change the sequences, although InAnimationStarted does ask for the
  // type again.
  FillSequences(type, AnimationInTime(), AnimationOutTime());
  showingPosition.z = 0.0f;
  hidingPosition.z = 0.0f;
  // Last, so that an override finds the positions and sequences ready. A showingPosition changed
  // here still counts for the SCALE and MOVE types, whose callbacks read it when they run; the
  // target of a move out was copied during the filling and stays as it was.
  OnSetUp();
}

void BaseDialog::FillSequences(DialogAnimationType type, float inTime, float outTime) {
  switch (type) {
    case DialogAnimationType::FADE:
      FillFadeSequences(inTime, outTime);
      return;
    case DialogAnimationType::SCALE:
      FillScaleSequences(inTime, outTime);
      return;
    // Rises from one screen height below the centre and sinks back to the same point.
    case DialogAnimationType::MOVE_BOT:
      hidingPosition = PercentToCanvas(50.0f, -50.0f);
      showingPosition = PercentToCanvas(50.0f, 50.0f);
      FillMoveSequences(hidingPosition, inTime, outTime);
      return;
    // Crosses the screen: in from one width to the left, out to one width to the right, so the
    // target of the way out is not hidingPosition.
    case DialogAnimationType::MOVE_FROM_LEFT:
      hidingPosition = PercentToCanvas(-50.0f, 50.0f);
      showingPosition = PercentToCanvas(50.0f, 50.0f);
      FillMoveSequences(PercentToCanvas(150.0f, 50.0f), inTime, outTime);
      return;
    // Crosses downwards in the same way, in from above the canvas and out below it.
    case DialogAnimationType::MOVE_FROM_TOP:
      hidingPosition = PercentToCanvas(50.0f, 150.0f);
      showingPosition = PercentToCanvas(50.0f, 50.0f);
      FillMoveSequences(PercentToCanvas(50.0f, -50.0f), inTime, outTime);
      return;
  }
}

void BaseDialog::FillFadeSequences(float inTime, float outTime) {
  const engine::Ease inEase = AnimationInEaseType();
  const engine::Ease outEase = AnimationOutEaseType();
  // A fading dialog does not move, so both positions are the centre.
  hidingPosition = showingPosition = glm::vec3(0.0f);
  // Two callbacks share time 0 and are inserted in the order they have to run: InAnimationStarted
  // sets the alpha to 0, and the tween then raises it to 1 from there.
  inSequence.InsertCallback(0.0f, OnDialog(*this, [](BaseDialog& d) { d.InAnimationStarted(); }))
      .InsertCallback(0.0f, OnDialog(*this,
                                     [inTime, inEase](BaseDialog& d) {
                                       if (engine::UiGroup* group = d.canvasGroup())
                                         engine::UiTweens::Fade(*group, 1.0f, inTime).SetEase(inEase);
                                     }))
      .InsertCallback(inTime, OnDialog(*this, [](BaseDialog& d) { d.InAnimationEnded(); }));
  outSequence.InsertCallback(0.0f, OnDialog(*this, [](BaseDialog& d) { d.OutAnimationStarted(); }))
      .InsertCallback(0.0f, OnDialog(*this,
                                     [outTime, outEase](BaseDialog& d) {
                                       if (engine::UiGroup* group = d.canvasGroup())
                                         engine::UiTweens::Fade(*group, 0.0f, outTime).SetEase(outEase);
                                     }))
      .InsertCallback(outTime, OnDialog(*this, [](BaseDialog& d) { d.OutAnimationEnded(); }));
}

// The card stays where it is and bounces; the three steps keep the tweens' default ease.
void BaseDialog::FillScaleSequences(float inTime, float outTime) {
  const engine::Ease outEase = AnimationOutEaseType();
  // With the default 0.2 s a step is 0.066 s: the tweens start at 0, 0.066 and 0.132, and the last
  // ends at 0.198, just before InAnimationEnded at 0.2. The in-ease is not used for this type.
  const float step = inTime * kBounceStep;
  hidingPosition = showingPosition = glm::vec3(0.0f);
  inSequence.InsertCallback(0.0f, OnDialog(*this, [](BaseDialog& d) { d.InAnimationStarted(); }))
      .InsertCallback(0.0f, OnDialog(*this,
                                     [step](BaseDialog& d) {
                                       engine::Transform& transform = d.GetTransform();
                                       // The first step grows from exactly 1, whatever scale the
                                       // object had before.
                                       transform.SetLocalScale(glm::vec3(1.0f));
                                       d.PlaceAt(d.showingPosition);
                                       engine::Tweens::Scale(transform, kBounceHigh, step);
                                     }))
      .InsertCallback(step, OnDialog(*this, [step](BaseDialog& d) {
                        engine::Tweens::Scale(d.GetTransform(), kBounceLow, step);
                      }))
      .InsertCallback(inTime * 2.0f * kBounceStep,
                      OnDialog(*this, [step](BaseDialog& d) { engine::Tweens::Scale(d.GetTransform(), 1.0f, step); }))
      .InsertCallback(inTime, OnDialog(*this, [](BaseDialog& d) { d.InAnimationEnded(); }));
  outSequence.InsertCallback(0.0f, OnDialog(*this, [](BaseDialog& d) { d.OutAnimationStarted(); }))
      .InsertCallback(0.0f, OnDialog(*this,
                                     [outTime, outEase](BaseDialog& d) {
                                       // The card swells slightly and keeps its alpha; it
                                       // disappears when the manager closes it at outTime.
                                       engine::Tweens::Scale(d.GetTransform(), kBounceHigh, outTime).SetEase(outEase);
                                     }))
      .InsertCallback(outTime, OnDialog(*this, [](BaseDialog& d) { d.OutAnimationEnded(); }));
}

// In from hidingPosition to showingPosition; out to `outTarget`.
void BaseDialog::FillMoveSequences(glm::vec3 outTarget, float inTime, float outTime) {
  const engine::Ease inEase = AnimationInEaseType();
  const engine::Ease outEase = AnimationOutEaseType();
  // Captures nothing and receives the dialog as an argument, so the callbacks can keep copies of
  // it after this method has returned.
  auto moveTo = [](BaseDialog& d, glm::vec3 target, float time, engine::Ease ease) {
    if (engine::UiRect* rect = d.layoutRect())
      engine::UiTweens::AnchorMove(*rect, glm::vec2(target), time).SetEase(ease);
  };
  // InAnimationStarted puts the dialog at hidingPosition first, so the move inserted after it
  // starts from there.
  inSequence.InsertCallback(0.0f, OnDialog(*this, [](BaseDialog& d) { d.InAnimationStarted(); }))
      .InsertCallback(0.0f, OnDialog(*this, [=](BaseDialog& d) { moveTo(d, d.showingPosition, inTime, inEase); }))
      .InsertCallback(inTime, OnDialog(*this, [](BaseDialog& d) { d.InAnimationEnded(); }));
  outSequence.InsertCallback(0.0f, OnDialog(*this, [](BaseDialog& d) { d.OutAnimationStarted(); }))
      .InsertCallback(0.0f, OnDialog(*this, [=](BaseDialog& d) { moveTo(d, outTarget, outTime, outEase); }))
      .InsertCallback(outTime, OnDialog(*this, [](BaseDialog& d) { d.OutAnimationEnded(); }));
}

// The dialog fills its canvas, so its offset from the centre is the point's offset from the
// canvas's centre: 50 % of either side is 0, 0 % half the side to the left or below.
glm::vec3 BaseDialog::PercentToCanvas(float xPercent, float yPercent) const {
  const engine::UiRect* rect = layoutRect();
  const engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  const glm::vec2 size = canvas ? canvas->CanvasSize() : kReferenceCanvas;
  // On the 1080 by 1920 reference canvas, (50, -50) gives x = 1080 * 0 = 0 and y = 1920 * (-0.5 -
  // 0.5) = -1920, one full screen below the centre.
  return {size.x * (xPercent / 100.0f - 0.5f), size.y * (yPercent / 100.0f - 0.5f), 0.0f};
}

void BaseDialog::PlaceAt(glm::vec3 position) {
  if (engine::UiRect* rect = layoutRect()) rect->AnchoredPosition = glm::vec2(position);
}

// [SECTION] lifecycle

void BaseDialog::Update() {
  if (!backButtonHideAvailable || !HidesOnBackClicked()) return;
  if (engine::Runtime::Current().GetInput().GetKeyDown(engine::KeyCode::Escape)) Hide(false);
}

void BaseDialog::OnDestroy() {
  // Drops whatever callbacks are still waiting in either sequence along with the dialog.
  inSequence.Kill();
  outSequence.Kill();
}

// [SECTION] animation callbacks

void BaseDialog::InAnimationStarted() {
  engine::UiGroup* group = canvasGroup();
  if (GetAnimationType() == DialogAnimationType::FADE) {
    if (group) group->Alpha = 0.0f;
  } else {
    // FADE is left out here because its two positions are equal and DialogMgrShow has already
    // placed it.
    PlaceAt(hidingPosition);
    if (group) group->Alpha = 1.0f;
  }
  if (group) {
    group->BlocksRaycasts = true;
    group->Interactable = false;
  }
}

void BaseDialog::InAnimationEnded() {
  // An override of this hook has to call the base, or the controls stay dead and the back key
  // never closes the dialog.
  if (engine::UiGroup* group = canvasGroup()) group->Interactable = true;
  backButtonHideAvailable = true;
}

void BaseDialog::OutAnimationStarted() {
  if (engine::UiGroup* group = canvasGroup()) {
    group->Interactable = false;
    group->BlocksRaycasts = false;
  }
}

void BaseDialog::OutAnimationEnded() {
  if (engine::UiGroup* group = canvasGroup()) group->BlocksRaycasts = false;
  // The manager is told while IsActive still answers true; the flag drops only after this call.
  // Without a manager the dialog merely becomes inactive.
  if (DialogMgr* manager = DialogMgr::Instance()) manager->OnDialogClosed(*this);
  isActive_ = false;
}

// [SECTION] showing and hiding

void BaseDialog::Show() {
  if (DialogMgr* manager = DialogMgr::Instance()) manager->DialogShowRequested(*this);
  else engine::Log::Error("No DialogMgr in the scene to show {}", GetGameObject().Name());
}

void BaseDialog::DialogMgrShow() {
  // Placed before the sequence runs, so the dialog is not seen at its old position first.
  PlaceAt(hidingPosition);
  // The largest index asks for the last place among the siblings, which is the one drawn on top.
  GetTransform().SetSiblingIndex(SIZE_MAX);
  inSequence.Restart();
  isActive_ = true;
}

void BaseDialog::Hide(bool immediate) {
  backButtonHideAvailable = false;
  if (inSequence.IsActive()) inSequence.Kill(true);
  outSequence.Restart();
  // Completing the sequence also runs its callbacks, so OutAnimationEnded reaches the manager
  // before this method returns.
  if (immediate) outSequence.Complete(true);
}

void BaseDialog::ShowImmediatelyIfShowing() {
  // The remaining callbacks run now, InAnimationEnded among them, so the controls answer straight
  // away. A dialog still waiting in the queue is left alone.
  if (isActive_ && inSequence.IsPlaying()) inSequence.Complete(true);
}

void BaseDialog::OnDialogBackgroundClicked() {
  // The same two conditions as for the back key, so a tap on the background while the dialog is
  // still coming in does nothing.
  if (backButtonHideAvailable && HidesOnBackClicked()) Hide(false);
}

void BaseDialog::EmptyFunction() { engine::Log::Info("This is a placeholder function."); }

}  // namespace game
