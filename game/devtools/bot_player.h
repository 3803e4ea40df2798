#pragma once
// BotPlayer: a player for tests, demos and balance runs. It acts only through the engine's
// pointer input, as a person would: on the start menu it presses PLAY; when a group is offered
// and has shown itself it chooses where to drop it (BotPlan), presses on the group, drags it
// over at least ten frames of motion and lets go over the chosen slot; on a new-feature card it
// presses continue; on the level completed card it presses claim after a win, and after a loss
// either waits out the countdown or presses revive (at most once a level), as its seed
// decides. It waits while an advert covers the screen, and taps a control only once a tap at
// its middle would land on it. On a phone identity it uses the first finger, otherwise the
// mouse. Everything it reads (the board, the offered group, the dialogs, the camera) it only
// looks at; it never calls the game's operations.
//
// While the first-level tutorial runs it drops where the tutorial's hand shows. On the start
// menu it buys one upgrade when it can pay for one in coins, tapping the upgrade's button:
// the power upgrade first on an even seed, the money upgrade first on an odd one. It never
// buys with an advert.
//
// It keeps a tally of what the run did, which the app prints when the run ends, and reports
// every level that ended (paid out and moved on to the next level or the same one again).

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/devtools/bot_plan.h"

namespace engine {
class UiRect;
}

namespace game {

class CubeWrapper;
class LevelCompletedDialog;
class IncrementalButton;
class MenuView;
class Slot;

class BotPlayer final : public engine::Component {
 public:
  // [SECTION] pacing, in frames of the fixed 60 Hz step
  // The offer grows in over half a second; a person waits for it.
  static constexpr int kLookFrames = 36;
  static constexpr int kThinkFramesMax = 12;
  static constexpr int kDragFramesMin = 12;
  static constexpr int kDragFramesMax = 18;
  // Rest over the slot before letting go, so the group has snapped onto it.
  static constexpr int kHoldFrames = 3;
  // A group still on offer this long after a drop was put back.
  static constexpr int kRetryFrames = 30;
  // A control pressed this long ago that is still there is pressed again (an advert that was
  // not ready yet, a tap that came too early).
  static constexpr int kPressAgainFrames = 90;

  struct Tally {
    int32_t Drops = 0;
    int32_t FailedDrops = 0;
    int32_t TurnsPlayed = 0;
  };

  // One level that ended: what it was, how it went and what it paid.
  struct LevelReport {
    int32_t Level = 0;
    bool Won = false;
    int32_t Turns = 0;
    // The level's coins as the end dialog was given them, and what its payout added.
    int64_t CoinsEarned = 0;
    int64_t CoinsPaid = 0;
    // What the bot's upgrade purchases on the start menu cost before this level began.
    int64_t CoinsSpent = 0;
    // The enemy cubes the level was made of, as its first row came in.
    int32_t EnemyCubes = 0;
    float DifficultyBefore = 0.0f;
    float DifficultyAfter = 0.0f;
    // Game seconds from the level's load to the load that followed it.
    float Seconds = 0.0f;
    int32_t Revives = 0;
  };

  void Seed(uint32_t seed) {
    random_.seed(seed);
    powerFirst_ = seed % 2 == 0;
  }
  const Tally& Counts() const { return tally_; }
  int32_t LevelsEnded() const { return levelsEnded_; }
  // Called for every level that ended, as the next one loads.
  std::function<void(const LevelReport&)> OnLevelEnded;

  // A menu visit this long before the bot taps anything: a person looks first.
  static constexpr int kMenuLookFrames = 30;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  enum class Phase { Watching, Pressing, Dragging, Holding, Released };

  // [SECTION] the cards and the menu
  bool HandleDialogs();
  void HandleEndDialog(LevelCompletedDialog& dialog);
  void MeetEndDialog(LevelCompletedDialog& dialog);
  bool HandleMenu();
  // Taps the control once it has been in sight a while and a tap would land on it; true on
  // the frame it taps.
  bool TapWhenReady(const engine::UiRect& control);
  void Tap(glm::vec2 screen);

  // [SECTION] the board
  void Watch();
  bool PlanDrop(CubeWrapper& group);
  void Drag();

  void Point(glm::vec2 screen, bool down, bool changed);
  bool UsesTouch() const;
  int ThinkFrames();
  void OnTurnFinished();
  void OnLevelLoaded();
  // The slot the tutorial's hand shows for this group, or none when no tutorial step runs.
  const Slot* TutorialTarget(const CubeWrapper& group) const;
  // On the start menu: one coin purchase per visit. True while it looks or presses.
  bool ShopOnMenu();
  // The button it buys next, or none when neither is affordable.
  const IncrementalButton* ButtonToBuy() const;

  Phase phase_ = Phase::Watching;
  engine::Ref<CubeWrapper> group_;
  int frames_ = 0;
  int waitFrames_ = 0;
  int dragFrames_ = 0;
  glm::vec2 from_{0.0f};
  glm::vec2 to_{0.0f};
  std::mt19937 random_{1};
  Tally tally_;

  // A tap in progress: the finger lifts on the next frame.
  bool releasePending_ = false;
  glm::vec2 tapAt_{0.0f};
  // The control being looked at, and for how many frames.
  const engine::UiRect* looking_ = nullptr;
  int lookFrames_ = 0;
  int lookWait_ = 0;

  // [SECTION] the level being played
  engine::Ref<LevelCompletedDialog> endDialog_;
  bool reviveChosen_ = false;
  bool revivePressed_ = false;
  bool reviveCounted_ = false;
  bool paid_ = false;
  bool reported_ = true;
  LevelReport level_;
  float levelStart_ = 0.0f;
  int32_t levelsEnded_ = 0;

  // [SECTION] the start menu
  bool powerFirst_ = false;
  engine::Ref<MenuView> menu_;
  std::vector<engine::Ref<IncrementalButton>> upgrades_;
  // Frames on the current menu visit; the purchase is a press and a release a frame apart.
  int menuFrames_ = 0;
  bool shopped_ = false;
  bool shopFingerDown_ = false;
  // The balance as the purchase was pressed: what it cost shows once the menu is left.
  int64_t balanceBeforeShopping_ = 0;
};

}  // namespace game
