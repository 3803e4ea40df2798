#pragma once
// GMgr: the spine of the game scene. It owns the static notifications through which the
// board, the units, the enemy waves, the HUD and the dialogs hand a turn to each other; it
// loads each level behind the loading curtain, ends it exactly once as won or lost (moving
// the stored level count and the adaptive difficulty), opens the end-of-level dialog, revives
// the board after a rewarded advert, and keeps the rage meter and the coins earned in the
// level. It also runs the rocket cubes' sweeps along a row or a column (g_mgr_blasts.cpp), so
// that they go on after the exploding cube is gone.
//
// Notifications are static and parameterless; subscribers add themselves when they are made
// and remove themselves when they are destroyed. The one order relied upon: on
// TurnFinishedEvent the enemy waves move first, then the cube offer, then temporary
// subscribers in the order they were added (the end dialog among them).

#include <cstdint>
#include <vector>

#include "engine/core/notification.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "game/util/scene_singleton.h"

namespace engine {
class UiText;
}

namespace game {

class BonusLevelUI;
class EnemyCube;
class Slot;
class UnitsMgr;

class GMgr final : public SceneSingleton<GMgr> {
 public:
  // [SECTION] game notifications
  static inline engine::Notification<> PlayerDoneEvent;
  static inline engine::Notification<> TurnStartedEvent;
  static inline engine::Notification<> TurnFinishedEvent;
  static inline engine::Notification<> TurnEndedEvent;
  static inline engine::Notification<> OnLevelLoaded;
  static inline engine::Notification<> AfterLevelLoad;
  static inline engine::Notification<> GameStarted;
  static inline engine::Notification<> OnLevelEnded;
  static inline engine::Notification<> MoneyEarnedChangedEvent;
  // Whether the level that finished loading last is a bonus level; read by every unit launched.
  static inline bool BonusLevelLoaded = false;

  // [SECTION] tuning
  static constexpr float kLoadingCurtainSeconds = 0.3f;
  static constexpr float kRageMeterFull = 100.0f;
  static constexpr float kDoubleAttackDelay = 0.65f;
  static constexpr float kDebugTimeScale = 5.0f;
  static constexpr float kMaxDifficulty = 25.0f;
  // A sweep moves on one slot per step; each cube it breaks buzzes lightly.
  static constexpr float kBlastStepSeconds = 0.1f;
  static constexpr float kBlastHaptic = 0.6f;

  // [SECTION] scene fields
  // 0 to below 100; kept across levels, emptied only by filling it.
  float RageMeter = 0.0f;
  engine::Ref<game::UnitsMgr> UnitsMgr;
  // A placed cube starts no turn while set (developer tools).
  bool DebugStopGame = false;
  // From the first EndLevel of a level until Revive or the end of the next loading routine.
  bool LevelEnded = false;
  engine::Ref<game::BonusLevelUI> BonusLevelUI;
  // The level's title.
  engine::Ref<engine::UiText> LevelText;
  int32_t CubesBrokenThisRound = 0;

  bool QuilloInitialized() const { return quilloInitialized_; }
  void SetQuilloInitialized(bool initialized) { quilloInitialized_ = initialized; }

  // [SECTION] derived statics
  // Levels 4, 9, 14, ... (shown to the player as the 5th, 10th, 15th, ...), read from the store.
  static bool IsBonusLevel();
  // Coins earned in the current level; 0 with no manager. Writing raises MoneyEarnedChangedEvent.
  static int64_t MoneyEarnedThisRound();
  static void SetMoneyEarnedThisRound(int64_t value);

  // [SECTION] lifecycle
  void Awake() override;
  // The scene's first frame loads the level.
  void Start() override;
  // The debug key T: game and tweens at 5 times speed, or back to 1.
  void Update() override;
  void OnDestroy() override;

  // [SECTION] operations
  void LoadLevel();
  // Once per level: later calls until the next load (or a revive) do nothing.
  void EndLevel(bool playerWon);
  void OpenEndDialog();
  void OnLevelFailedFromDialog();
  void Revive();
  // Reloads the current level behind the loading curtain.
  void RestartLevel();
  void RestartGameClicked();
  void ExitClicked();
  void IncreaseRageMeter(float amount);
  bool HasInternetConnection() const;
  void DebugAddMoney(int64_t amount);
  void DebugChangeStorageLevelTotal(int32_t level);

  // [SECTION] blasts
  // The sweeps of a rocket cube: routines the caller starts on the manager. Each reads the
  // cube's slot at once and walks its row (left, right) or column (up, down) from that slot to
  // the board's edge, one slot every kBlastStepSeconds, the cube's own slot first. A cube met
  // on the way breaks (killed); a shell with armour left only loses all of it.
  engine::Routine DestroyCubesToTheLeft(const EnemyCube& firstCube) const;
  engine::Routine DestroyCubesToTheRight(const EnemyCube& firstCube) const;
  engine::Routine DestroyCubesAbove(const EnemyCube& firstCube) const;
  engine::Routine DestroyCubesBelow(const EnemyCube& firstCube) const;

 private:
  // Walks line from `start` by `step` while the index stays on it.
  static engine::Routine SweepLine(std::vector<engine::Ref<Slot>> line, int32_t start, int32_t step);
  // The row (or column) through the cube's slot and the slot's place on it.
  static engine::Routine SweepRow(const EnemyCube& firstCube, int32_t step);
  static engine::Routine SweepColumn(const EnemyCube& firstCube, int32_t step);

  engine::Routine LoadingRoutine();
  engine::Routine DoubleAttackRoutine();
  void OnGameStarted();
  void OnQuilloInitializationFinished();
  // The restart and exit questions share their answers.
  void AskToRestart(const char* title, const char* message);

  int64_t _moneyEarnedThisRound = 0;
  bool quilloInitialized_ = false;
  bool _playerWon = false;
  bool isFirstLoad = true;
};

}  // namespace game
