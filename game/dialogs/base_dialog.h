#pragma once
// BaseDialog: the base of every modal screen of the game. The dialog manager makes a dialog
// from its template, inactive; the caller fills it in and shows it; the dialog hides itself
// when it is done, which removes it.
//
// Shown and closed at once: there are no in- and out-animations, no queue and no dimming
// layer here, so a dialog asked for while another is up simply shows as well.

#include "engine/core/component.h"

namespace game {

class BaseDialog : public engine::Component {
 public:
  ~BaseDialog() override = default;

  // Once, right after the manager made the dialog and before its caller fills it in.
  virtual void OnCreate() = 0;

  void Show();
  // `immediate` matters only to dialogs that animate out; this one is gone at once.
  void Hide(bool immediate);
};

}  // namespace game
