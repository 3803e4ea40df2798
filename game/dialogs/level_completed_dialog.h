#pragma once
// LevelCompletedDialog: the end-of-level screen, opened by the game manager when a level is
// won or lost. It runs in three phases:
//   1. Earnings: the level's coins, raised by the money upgrade, count up. After a win the
//      player may watch a rewarded advert to multiply them by the zone under the sweeping
//      arrow of the multiplier bar; after a loss, to revive within a six-second countdown.
//   2. Payout: the coins go to the balance, flying to its panel while it counts up.
//   3. After a win the leaderboard; then (or straight after a loss) the loading curtain and
//      the next level, or the same one after a loss. A revive instead closes the dialog and
//      lets the game manager clear the enemies from the player's rows.
// The first level ever won is claimed once, without an advert and without the bar.
//
// Every object, label and control it drives is set by its template; a missing one is just
// not shown. Its counters, haptic series and sequences run on the dialog and stop with it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "engine/tween/tween_handle.h"
#include "game/dialogs/base_dialog.h"

namespace engine {
class ParticleSystem;
class UiImage;
class UiRect;
class UiText;
}  // namespace engine

namespace game {

class LeaderboardLayoutView;

class KorvexButton;
class LevelCompleteCoinsAnimation;

class LevelCompletedDialog final : public BaseDialog {
 public:
  static constexpr const char* kTemplateName = "LevelCompletedDialog";
  static constexpr const char* kMultiplyPlacement = "lvl_complete_multiply";
  static constexpr const char* kRevivePlacement = "lvl_failed_revive";
  static constexpr const char* kAdLoadingText = "Ad is loading. Please wait...";
  static constexpr const char* kNoInternetText = "There is no internet connection!";

  // [SECTION] the multiplier bar, in the arrow's local units: the arrow sweeps from one end
  // to the other and back; the zone under it is x5 in the middle, x4 and x3 either side, and
  // the outer ends keep whatever was last under it (1 until it first leaves the left end).
  static constexpr float kArrowSweep = 360.0f;
  static constexpr float kArrowSweepSeconds = 1.2f;
  static constexpr float kOuterZone = 280.0f;
  static constexpr float kX3Zone = 185.0f;
  static constexpr float kX4Zone = 90.0f;
  static constexpr float kMultiplierCheckSeconds = 0.1f;
  // [SECTION] the other timings, in seconds
  static constexpr float kReviveSeconds = 6.0f;
  static constexpr float kElementStagger = 0.3f;
  static constexpr float kElementDrop = 100.0f;
  static constexpr int32_t kPayoutCoins = 50;
  static constexpr float kPayoutRadius = 400.0f;

  // [SECTION] template fields
  engine::Ref<LevelCompleteCoinsAnimation> coinsAnimation;
  engine::Ref<engine::UiText> coinsEarnedText;
  // The earnings phase's elements, animated in and out one after another.
  std::vector<engine::Ref<engine::UiRect>> animatedElements1;
  // Where the payout's coins fly.
  engine::Ref<engine::UiRect> coinsAnimationTarget;
  engine::Ref<engine::GameObject> wrapperPhase1;
  // The balance panel and its label.
  engine::Ref<engine::GameObject> coinsUpperPanel;
  engine::Ref<engine::UiText> coinsUpperValue;
  engine::Ref<engine::GameObject> headerWin;
  engine::Ref<engine::GameObject> headerLose;
  // Played on a win.
  engine::Ref<engine::ParticleSystem> coinsPS;
  engine::Ref<engine::UiText> CoinsTitleText;
  engine::Ref<engine::UiText> ClaimMoneyCountText;
  // The claim control, after a win only.
  engine::Ref<KorvexButton> MainButton;
  engine::Ref<engine::UiRect> XCoinsArrow;
  engine::Ref<engine::GameObject> leftX2, leftX3, leftX4, X5, rightX4, rightX3, rightX2;
  engine::Ref<engine::GameObject> wrapperMultiplierNormal;
  engine::Ref<engine::UiText> XAmountText;
  engine::Ref<KorvexButton> noThanksButton;
  engine::Ref<engine::UiText> noThanksButtonText;
  engine::Ref<KorvexButton> reviveButton;
  engine::Ref<engine::GameObject> reviveInfoWrapper;
  // The revive countdown: full at the start, empty when it runs out.
  engine::Ref<engine::UiImage> reviveFillImage;
  // The advert mark on the claim control.
  engine::Ref<engine::GameObject> adIcon;
  // The leaderboard of the third phase, played after a win.
  engine::Ref<LeaderboardLayoutView> leaderboardLayoutView;

  // [SECTION] state
  bool levelCompleted = false;
  // The earnings as the game manager handed them over, before the money upgrade.
  int64_t currencyEarnedThisRun = 0;
  // The earnings after the money upgrade's bonus.
  int64_t MoneyCollectedThisRound = 0;
  // The zone under the arrow, and what the payout is multiplied by.
  int32_t TMPXCoinsMultiplier = 1;
  int32_t RealXCoinsMultiplier = 1;
  bool XCoinsAdWatched = false;
  // Game time of the next look at the zone under the arrow.
  float nextXCoinsArrowCheck = 0.0f;

  int32_t CompletedLevelNumber() const { return completedLevelNumber_; }
  // The player's first won level ever.
  bool FirstWin() const { return firstWin_; }
  // What the payout added to the balance; none before the payout (and after a revive).
  std::optional<int64_t> PaidReward() const { return paidReward_; }
  // The earnings phase has ended: paid out, or revived.
  bool EarningsPhaseOver() const { return phase1Completed_; }

  // [SECTION] the dialog's steps
  void OnCreate() override {}
  // Once, before Show.
  void Initialize(bool levelCompleted, int64_t currencyEarnedThisRun);
  void InAnimationStarted() override;
  void InAnimationEnded() override;
  // The look at the zone under the arrow, every kMultiplierCheckSeconds.
  void Update() override;
  void OnDestroy() override;

  // What MoneyCollectedThisRound is for the earnings at that money upgrade level.
  static int64_t EarningsWithUpgrade(int32_t incrementalMoney, int64_t earned);
  // The multiplier of the zone at arrow position x; `last` where the outer ends keep it.
  static int32_t MultiplierAt(float x, int32_t last);
  // What each broken enemy cube adds to the score, by the level count after the win.
  static int32_t LevelScoreFactor(int32_t levelTotal);

  // [SECTION] the controls
  void XMoneyClicked();
  void NoThanksClicked();
  void ReviveClicked();

  // [SECTION] the phases
  void ShowPhase1();
  void CalculateXAmountMultiplier();
  void CompletePhase1();
  void HidePhase1();
  void ShowLeaderboardPhase();
  void HideDialog();

 private:
  void StartArrow();
  void StartReviveCountdown();
  void PopMark(engine::GameObject* mark);
  engine::GameObject* MarkFor(int32_t multiplier, float x) const;
  void ShowAdvertMissing() const;
  // The rewarded advert of the placement; onReward runs on the dialog when the reward comes,
  // if the dialog is still there. Without an advert ready the player is told so.
  void ShowRewardedThen(const char* placement, void (*onReward)(LevelCompletedDialog&));
  // The hand-off to the leaderboard, in one place for when it lands.
  void PlayLeaderboard(int32_t previousScore, int32_t newScore);
  void StartCount(engine::Ref<engine::UiText> label, int64_t from, int64_t to, float seconds, std::string prefix);

  engine::TweenHandle arrowTween_;
  engine::TweenHandle reviveCountdown_;
  engine::SequenceHandle phaseSequence_;
  engine::SequenceHandle payoutSequence_;
  engine::SequenceHandle hideSequence_;
  std::optional<int64_t> paidReward_;
  int32_t completedLevelNumber_ = 0;
  bool firstWin_ = false;
  bool phase1Completed_ = false;
  bool closing_ = false;
};

}  // namespace game
