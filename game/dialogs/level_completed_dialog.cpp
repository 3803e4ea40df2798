#include "game/dialogs/level_completed_dialog.h"

namespace game {

void LevelCompletedDialog::Initialize(bool completed, int64_t earned) {
  levelCompleted = completed;
  currencyEarnedThisRun = earned;
}

}  // namespace game
