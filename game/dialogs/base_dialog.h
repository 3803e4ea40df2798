#pragma once
// BaseDialog: the base of every modal screen of the game. The dialog manager makes a dialog
// from its template, inactive under the dialog canvas; the dialog sets itself up at once
// (its group and rectangle, its in- and out-animation, both paused), then OnCreate runs; the
// caller fills it in and calls Show, which hands it to the manager's queue. When its turn
// comes the manager activates it and the in-animation plays; Hide plays the out-animation,
// at whose end the manager closes and destroys the dialog and shows the next one waiting.
//
// The two sequences hold only callbacks at fixed times; each tween a callback starts runs on
// its own, on the dialog (so it ends with the dialog). While the dialog animates in it
// catches taps but its controls do not answer; once in, they do; from the start of hiding
// the dialog lets taps through to the dimmed background and its controls are dead.
//
// Positions are the dialog's offset in the canvas (its rectangle's AnchoredPosition, in the
// canvas's reference units; z is always 0): the manager stretches the dialog over the whole
// canvas, so (0, 0) is the dialog filling the screen.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "game/dialogs/dialog_animation_type.h"

namespace engine {
class UiGroup;
class UiRect;
}  // namespace engine

namespace game {

class BaseDialog : public engine::Component {
 public:
  // [SECTION] state
  engine::SequenceHandle inSequence;
  engine::SequenceHandle outSequence;
  glm::vec3 showingPosition{0.0f};
  glm::vec3 hidingPosition{0.0f};
  // From the end of the in-animation until hiding starts: the back key may close it.
  bool backButtonHideAvailable = false;

  engine::UiGroup* canvasGroup() const;
  engine::UiRect* layoutRect() const;
  // From the start of the in-animation until the out-animation has ended.
  bool IsActive() const { return isActive_; }

  // [SECTION] lifecycle; a derived dialog that has its own calls the base first
  // The set-up: runs once, when the dialog object is made, before OnCreate.
  void Awake() override;
  // The back-key check.
  void Update() override;
  void OnDestroy() override;

  // [SECTION] what a dialog may change
  // Once, right after the manager made the dialog and before its caller fills it in.
  virtual void OnCreate() = 0;
  // At the end of the set-up.
  virtual void OnSetUp() {}
  virtual void InAnimationStarted();
  virtual void InAnimationEnded();
  virtual void OutAnimationStarted();
  virtual void OutAnimationEnded();
  virtual DialogAnimationType GetAnimationType() const { return DialogAnimationType::SCALE; }
  virtual float AnimationInTime() const { return 0.2f; }
  virtual float AnimationOutTime() const { return 0.2f; }
  virtual engine::Ease AnimationInEaseType() const { return engine::Ease::OutExpo; }
  virtual engine::Ease AnimationOutEaseType() const { return engine::Ease::InExpo; }
  virtual bool ShowDialogBackground() const { return true; }
  // Whether the back key or a tap on the dimmed background closes it.
  virtual bool HidesOnBackClicked() const { return false; }

  // [SECTION] showing and hiding
  // Asks the manager to show it: now, or after the dialogs already waiting.
  void Show();
  // The manager's part of showing: from the hiding position, drawn above the other dialogs,
  // the in-animation from its start.
  void DialogMgrShow();
  // Ends the in-animation if it still plays, then plays the out-animation; immediate plays
  // all of it within this call, so the dialog is closed (and the next one shown) on return.
  void Hide(bool immediate);
  // Finishes the in-animation at once, if it is playing.
  void ShowImmediatelyIfShowing();
  void OnDialogBackgroundClicked();
  // A do-nothing handler to bind to a control that should do nothing.
  void EmptyFunction();

 private:
  void FillSequences(DialogAnimationType type, float inTime, float outTime);
  void FillScaleSequences(float inTime, float outTime);
  void FillMoveSequences(glm::vec3 outTarget, float inTime, float outTime);
  void FillFadeSequences(float inTime, float outTime);
  // The point at percentages of the visible canvas, as the dialog's offset in it.
  glm::vec3 PercentToCanvas(float xPercent, float yPercent) const;
  void PlaceAt(glm::vec3 position);

  engine::Ref<engine::UiGroup> canvasGroup_;
  engine::Ref<engine::UiRect> layoutRect_;
  bool isActive_ = false;
};

}  // namespace game
