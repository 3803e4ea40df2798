#pragma once
// LoadingController: the loading scene's routine. It waits until the publisher SDK has
// started and at least MINIMUM_WAIT seconds have passed, filling the progress a step every
// 0.1 s, then applies the application settings and opens the game scene. There is no
// time-out for the SDK: a game that cannot reach its publisher's SDK does not start.

#include "engine/time/routine.h"
#include "engine/core/component.h"

namespace game {

class LoadingController final : public engine::Component {
 public:
  static constexpr const char* NEXT_SCENE_NAME = "Korvex_MainScene";
  static constexpr float MINIMUM_WAIT = 1.0f;
  static constexpr float PERCENT_PER_STEP = 0.05f;
  static constexpr float kStepSeconds = 0.1f;

  // 0 to 1.
  float LoadingProgress() const { return _loadProgress; }

  void OnSdkInitFinished();
  void LoadGameScene();
  void SetApplicationSettings();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadingRoutine();
  bool StillWaiting() const;

  float _loadProgress = 0.0f;
  bool _sdkInitFinished = false;
  float _startTime = 0.0f;
};

}  // namespace game
