#pragma once
// DeveloperTools: the developer panel of the first scene, and the run's developer mode. The
// first scene decides the mode when it starts (ResolutionScript): on, it keeps this object
// alive across every scene; off, it destroys it. Other code only reads DebugMode.
//
// The panel's buttons (buttonsWrapper, shown and hidden by its own toggle) move the player's
// level and difficulty and reload the level, hand out coins and wipe the saved data. The
// keyboard shortcuts answer only here, so only in the developer mode:
//   F1 the panel, N / P the next and previous level, B the top-down board view.
// (T, the fast game, is GMgr's own.)

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class DeveloperTools final : public engine::Component {
 public:
  // The developer mode of this run; fixed once the first scene has started.
  static inline bool DebugMode = false;
  static constexpr const char* kSecondSceneName = "Korvex_SecondScene";
  static constexpr int64_t kMoneyAward = 1000;

  engine::Ref<engine::GameObject> buttonsWrapper;
  // The first scene's UI input, when it has its own: the next scenes bring theirs.
  engine::Ref<engine::GameObject> eventSystem;

  // The panel outlives the scene it was authored in.
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void IncreaseLevel();
  void DecreaseLevel();
  void IncreaseDifficulty();
  void DecreaseDifficulty();
  void AddMoney();
  void ToggleButtonsWrapper();
  void Dev_DeleteSavedData();

  // The game speed after `scale` in the speed widget's round: 1, 2, 4, 0.5, then 1 again.
  static float NextTimeScale(float scale);

 private:
  void OnSceneLoaded(const std::string& name);
  static void ReloadLevel();
};

}  // namespace game
