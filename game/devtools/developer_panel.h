#pragma once
// DeveloperPanel: builds the developer tools' own panel (a column of buttons down the left
// edge, folded away behind its "DEV" toggle) and the cheat widgets the debug panel of the
// publisher SDK receives (CheatsManager), as templates.

#include "engine/core/game_object.h"
#include "engine/core/templates.h"

namespace game {

class DeveloperTools;

class DeveloperPanel {
 public:
  DeveloperPanel() = delete;

  static constexpr const char* kCoinsWidget = "CoinsCheatWidget";
  static constexpr const char* kLevelWidget = "LevelCheatWidget";
  static constexpr const char* kReloadWidget = "ReloadCheatWidget";
  static constexpr const char* kTimeScaleWidget = "TimeScaleCheatWidget";
  static constexpr const char* kFpsWidget = "FPSButtonWidget";
  static constexpr const char* kFpsDisplay = "FPSDisplay";
  // Above the game's dialogs and curtain, below the SDK's own cards.
  static constexpr int kSortingOrder = 2000;

  // The panel on `tools`' object, which becomes its canvas; a CheatsManager beside it.
  static void Build(DeveloperTools& tools);
  static void RegisterWidgets(engine::Templates& templates);
};

}  // namespace game
