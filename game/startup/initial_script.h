#pragma once
// InitialScript: the short start step — the application settings (log switch included) as
// soon as it is made, then the game scene after a fixed pause. The scenes shipped start
// through the loading scene instead; this one stays for builds that need no loading screen.

#include "engine/core/component.h"
#include "engine/time/routine.h"

namespace game {

class InitialScript final : public engine::Component {
 public:
  static constexpr const char* NEXT_SCENE_NAME = "Korvex_MainScene";
  static constexpr float kPauseSeconds = 0.2f;

  void SetApplicationSettings();

  void Awake() override;
  void Start() override;

 private:
  engine::Routine LoadAfterPause();
};

}  // namespace game
