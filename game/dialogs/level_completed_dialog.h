#pragma once
// LevelCompletedDialog: the end-of-level screen, told whether the level was won and what it
// earned before it is shown.

#include <cstdint>

#include "game/dialogs/base_dialog.h"

namespace game {

class LevelCompletedDialog final : public BaseDialog {
 public:
  static constexpr const char* kTemplateName = "LevelCompletedDialog";

  void OnCreate() override {}

  // Once, before Show.
  void Initialize(bool levelCompleted, int64_t currencyEarnedThisRun);

  bool levelCompleted = false;
  int64_t currencyEarnedThisRun = 0;
};

}  // namespace game
