#pragma once
// QuickStart: starts the first loaded level by itself, exactly as a press of the start menu's
// control does (the menu goes, then LevelStart: the bonus banner on a bonus level, then
// GameStarted), once the level's loading routine has finished. `korvex --start` and
// `korvex --bot` put one in the game scene, for screenshots, tests and developers.

#include "engine/core/component.h"

namespace game {

class QuickStart final : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnAfterLevelLoad();
  engine::Routine StartWhenLoaded();

  bool started_ = false;
};

}  // namespace game
