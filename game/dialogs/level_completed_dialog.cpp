/*
 * Runs the end-of-level card: it shows the round's earnings, lets the player multiply them, revive
 * or decline, pays the result into the stored balance, and then loads the level, after a
 * leaderboard if the level was won. Initialize has to come before the in-animation, because it
 * sets the win and first-win flags and the zero scales that the later steps start from. From there
 * control passes through ShowPhase1, CompletePhase1 and HideDialog, mostly by timed callbacks that
 * hold a Ref and do nothing once the dialog is gone. phase1Completed_ and closing_ keep the payout
 * and the exit from running twice.
 */
#include "game/dialogs/level_completed_dialog.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/time.h"
#include "engine/runtime/tweens.h"
#include "engine/services/services.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_tweens.h"
#include "game/audio/audio_manager.h"
#include "game/audio/vibration_mgr.h"
#include "game/economy/level_complete_coins_animation.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/korvex_button.h"
#include "game/hud/screen_text_animation.h"
#include "game/leaderboard/leaderboard_layout_view.h"
#include "game/persistence/saturating_add.h"
#include "game/persistence/storage.h"
#include "game/startup/loading.h"
#include "game/util/math_utils.h"

namespace game {
namespace {

// A light tap as each element of the card rises into place.
constexpr float kLightTap = 0.3f;

// The two halves of a pop must not overlap, as both write the same scale: growing ends at 0.12 s,
// shrinking starts at 0.16 s and ends at 0.36 s.
constexpr float kPopScale = 1.2f;
constexpr float kPopUpSeconds = 0.12f;
constexpr float kPopDownDelay = 0.16f;
constexpr float kPopDownSeconds = 0.2f;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

template <class T>
void SetShown(const engine::Ref<T>& component, bool shown) {
  if (T* c = component.Get()) c->GetGameObject().SetActive(shown);
}

void SetScale(engine::GameObject* object, float scale) {
  if (object) object->GetTransform().SetLocalScale(glm::vec3(scale));
}

engine::GameObject* ObjectOf(const engine::Ref<engine::UiRect>& rect) {
  engine::UiRect* r = rect.Get();
  return r ? &r->GetGameObject() : nullptr;
}

void ScaleTo(engine::GameObject* object, float scale, float seconds) {
  if (object) engine::Tweens::Scale(object->GetTransform(), scale, seconds);
}

void SetLabel(const engine::Ref<engine::UiText>& label, std::string text) {
  if (engine::UiText* l = label.Get()) l->Text = std::move(text);
}

}  // namespace

// [SECTION] rules

int64_t LevelCompletedDialog::EarningsWithUpgrade(int32_t incrementalMoney, int64_t earned) {
  // Worked out in floats, as the upgrade has always paid: level 3 on 100 coins pays 130.
  const float raised = static_cast<float>(incrementalMoney) * 0.1f * static_cast<float>(earned) +
                       static_cast<float>(earned);
  // Held inside the 64-bit range rather than cast from a float beyond it.
  constexpr float kMax = 9.2e18f;
  // The cast drops the fraction: level 1 on 15 coins gives 16.5 and pays 16.
  return static_cast<int64_t>(std::clamp(raised, -kMax, kMax));
}

// Only the distance from the centre counts, so both halves of the bar pay alike. The tests run
// from the outside inwards, so each needs just its lower edge. Beyond kOuterZone the previous
// multiplier is kept: an arrow that leaves the 3 zone outwards still counts as 3.
int32_t LevelCompletedDialog::MultiplierAt(float x, int32_t last) {
  const float distance = std::abs(x);
  if (distance >= kOuterZone) return last;
  if (distance >= kX3Zone) return 3;
  if (distance >= kX4Zone) return 4;
  return 5;
}

// Each limit belongs to the band above it: a total of 4 gives 15, 5 gives 7, 10 gives 4, and 20 or
// more gives 1.
int32_t LevelCompletedDialog::LevelScoreFactor(int32_t levelTotal) {
  if (levelTotal < 5) return 15;
  if (levelTotal < 10) return 7;
  if (levelTotal < 20) return 4;
  return 1;
}

// [SECTION] set-up

void LevelCompletedDialog::Initialize(bool completed, int64_t earned) {
  currencyEarnedThisRun = earned;
  // The stored flag is spent here, at set-up, and not at the payout. A loss leaves it set for a
  // later win.
  if (completed && Storage::FirstLevelWin.Get()) {
    Storage::FirstLevelWin.Set(false);
    firstWin_ = true;
  }
  SetShown(adIcon, !firstWin_);
  // Switched on now, it hides itself until its show starts.
  if (LeaderboardLayoutView* view = leaderboardLayoutView.Get()) view->GetGameObject().SetActive(true);
  levelCompleted = completed;
  SetShown(headerWin, completed);
  SetShown(headerLose, !completed);
  if (completed)
    if (engine::ParticleSystem* sparks = coinsPS.Get()) sparks->Play(true);

  // The upgrade is applied once, here; the multiplier later works on this raised amount, not on
  // the raw earnings.
  MoneyCollectedThisRound = EarningsWithUpgrade(Storage::IncrementalMoney.Get(), earned);
  SetLabel(CoinsTitleText, "YOU EARNED:");
  SetLabel(ClaimMoneyCountText, std::to_string(MoneyCollectedThisRound));
  completedLevelNumber_ = Storage::LevelTotal.Get() - 1;

  // Scale 0 hides the elements until ShowPhase1 grows them to 1. The upper coin panel waits at 0
  // longer, until the payout.
  for (const engine::Ref<engine::UiRect>& element : animatedElements1) SetScale(ObjectOf(element), 0.0f);
  SetLabel(coinsEarnedText, "0");
  SetScale(coinsUpperPanel.Get(), 0.0f);
  SetShown(wrapperPhase1, true);

  // Clear and disabled until the delayed callback in ShowPhase1 brings it in. After a first win
  // that callback is not added, so claiming is the only choice.
  if (engine::UiText* label = noThanksButtonText.Get()) label->Color = engine::Color::White.WithAlpha(0.0f);
  if (KorvexButton* button = noThanksButton.Get()) button->ButtonEnabled = false;

  // A first win has no multiplier bar, only the main button to claim with. A loss swaps the main
  // button for the revive controls.
  SetShown(wrapperMultiplierNormal, completed && !firstWin_);
  SetShown(MainButton, completed);
  SetShown(reviveButton, !completed);
  SetShown(reviveInfoWrapper, !completed);
}

void LevelCompletedDialog::InAnimationStarted() {
  BaseDialog::InAnimationStarted();
  // The arrow sweeps after a loss too, behind its hidden bar.
  if (!firstWin_) StartArrow();
  // The countdown tweens from the current fill down to 0, so the fill has to be full before it
  // starts.
  if (engine::UiImage* fill = reviveFillImage.Get()) fill->FillAmount = 1.0f;
  if (!levelCompleted) StartReviveCountdown();
}

void LevelCompletedDialog::StartArrow() {
  engine::UiRect* arrow = XCoinsArrow.Get();
  if (!arrow) return;
  // Starts at the left end; the yoyo loop then carries it to +kArrowSweep and back again.
  arrow->AnchoredPosition.x = -kArrowSweep;
  const engine::Ref<engine::UiRect> ref = arrow;
  // The loop has no end of its own, so it runs until arrowTween_ is killed by a claim, the payout
  // or OnDestroy. The lambdas hold a Ref because a step could come after the arrow is gone.
  arrowTween_ = engine::Tweens::To([ref] { return ref ? ref->AnchoredPosition.x : 0.0f; },
                                   [ref](float x) {
                                     if (engine::UiRect* r = ref.Get()) r->AnchoredPosition.x = x;
                                   },
                                   kArrowSweep, kArrowSweepSeconds)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetTarget(*arrow);
}

void LevelCompletedDialog::StartReviveCountdown() {
  engine::UiImage* fill = reviveFillImage.Get();
  if (!fill) return;
  const engine::Ref<LevelCompletedDialog> self = this;
  // Linear, so the fill shows the share of time left: half full at half of kReviveSeconds. Running
  // out counts as declining and goes on to the payout.
  reviveCountdown_ = engine::UiTweens::Fill(*fill, 0.0f, kReviveSeconds)
                         .SetEase(engine::Ease::Linear)
                         .OnComplete([self] {
                           LevelCompletedDialog* dialog = self.Get();
                           if (!dialog) return;
                           SetShown(dialog->reviveButton, false);
                           dialog->CompletePhase1();
                         });
}

void LevelCompletedDialog::InAnimationEnded() {
  BaseDialog::InAnimationEnded();
  ShowPhase1();
}

void LevelCompletedDialog::OnDestroy() {
  BaseDialog::OnDestroy();
  // Stopped by handle, so that neither the endless arrow loop nor a timed callback runs on after
  // the dialog. The sequence made in ReviveClicked is left out on purpose, as it has to outlive
  // the dialog.
  arrowTween_.Kill();
  reviveCountdown_.Kill();
  phaseSequence_.Kill();
  payoutSequence_.Kill();
  hideSequence_.Kill();
}

// [SECTION] phase 1: the earnings

void LevelCompletedDialog::ShowPhase1() {
  phaseSequence_ = engine::Tweens::NewSequence();
  for (size_t i = 0; i < animatedElements1.size(); ++i) {
    engine::UiRect* element = animatedElements1[i].Get();
    if (!element) continue;
    // An empty slot is skipped but keeps its time: with only elements 0 and 2 set, the second one
    // starts at twice kElementStagger.
    const float at = kElementStagger * static_cast<float>(i);
    // Saved before the element is lowered, so the move ends where the layout put it. A second run
    // during the move would take a lowered position for the authored one.
    const glm::vec2 authored = element->AnchoredPosition;
    element->AnchoredPosition.y -= kElementDrop;
    phaseSequence_.Insert(at, engine::UiTweens::AnchorMove(*element, authored, 0.5f))
        .Insert(at, engine::Tweens::Scale(element->GetTransform(), 1.0f, 0.3f))
        .InsertCallback(at, [] { VibrationMgr::VibrateTransient(kLightTap, kLightTap); });
  }
  const engine::Ref<LevelCompletedDialog> self = this;
  // A win counts up from 0 with sound and vibration; a loss writes the amount straight away.
  if (levelCompleted) {
    phaseSequence_.InsertCallback(0.3f, [self] {
      LevelCompletedDialog* dialog = self.Get();
      if (!dialog) return;
      dialog->StartCount(dialog->coinsEarnedText, 0, dialog->MoneyCollectedThisRound, 1.0f, "+");
      if (AudioManager* audio = AudioManager::Instance()) audio->Play(FxType::MONEY_COUNTER, FxPlayMode::FRAME, 1.0f, 1.0f);
      dialog->StartRoutine(VibrationMgr::VibrateContinously(VibrationType::LightImpact, 5, 0.2f, 0.0f));
    });
  } else {
    SetLabel(coinsEarnedText, std::to_string(MoneyCollectedThisRound));
  }
  if (!firstWin_) {
    // By 2 s the winning count, which starts at 0.3 s and lasts 1 s, is over before declining is
    // offered. A loss has no count to wait for, so 1 s is enough.
    phaseSequence_.InsertCallback(levelCompleted ? 2.0f : 1.0f, [self] {
      LevelCompletedDialog* dialog = self.Get();
      if (!dialog) return;
      if (engine::UiText* label = dialog->noThanksButtonText.Get()) engine::UiTweens::Fade(*label, 0.9f, 0.8f);
      if (KorvexButton* button = dialog->noThanksButton.Get()) button->ButtonEnabled = true;
    });
  }
  phaseSequence_.SetTarget(GetGameObject());
}

void LevelCompletedDialog::Update() {
  BaseDialog::Update();
  const float now = engine::Time::GameTime();
  if (now <= nextXCoinsArrowCheck) return;
  // Set from the current time rather than added to the last check, so a long frame leads to one
  // check and not to a burst of them.
  nextXCoinsArrowCheck = now + kMultiplierCheckSeconds;
  CalculateXAmountMultiplier();
}

void LevelCompletedDialog::CalculateXAmountMultiplier() {
  const engine::UiRect* arrow = XCoinsArrow.Get();
  // Without an arrow, the position counts as the left end of the sweep.
  const float x = arrow ? arrow->AnchoredPosition.x : -kArrowSweep;
  const int32_t old = TMPXCoinsMultiplier;
  TMPXCoinsMultiplier = MultiplierAt(x, old);
  if (TMPXCoinsMultiplier != old) {
    // Only on a change, or the mark would bounce at each check while the arrow stays in one zone.
    PopMark(MarkFor(TMPXCoinsMultiplier, x));
    VibrationMgr::Vibrate(VibrationType::Selection);
  }
  if (engine::UiText* label = XAmountText.Get()) {
    // A preview of what an advert would pay: 130 coins under a 4 come to 520. The payout itself
    // uses RealXCoinsMultiplier.
    const int64_t amount = MoneyCollectedThisRound * TMPXCoinsMultiplier;
    // Written only when it changes: the label is looked at ten times a second.
    if (std::string text = MathUtils::FormatNumber(amount); text != label->Text) label->Text = std::move(text);
  }
}

// The 3 and the 4 stand on both sides of the bar, so the sign of x picks the mark; the 5 stands
// once. Other multipliers have no mark, and PopMark accepts the null.
engine::GameObject* LevelCompletedDialog::MarkFor(int32_t multiplier, float x) const {
  const bool left = x < 0.0f;
  switch (multiplier) {
    case 3: return (left ? leftX3 : rightX3).Get();
    case 4: return (left ? leftX4 : rightX4).Get();
    case 5: return X5.Get();
    default: return nullptr;
  }
}

void LevelCompletedDialog::PopMark(engine::GameObject* mark) {
  if (!mark) return;
  engine::Transform& transform = mark->GetTransform();
  engine::Tweens::Scale(transform, kPopScale, kPopUpSeconds);
  engine::Tweens::Scale(transform, 1.0f, kPopDownSeconds).SetDelay(kPopDownDelay);
}

// [SECTION] the controls

void LevelCompletedDialog::XMoneyClicked() {
  // The first win is claimed once, without an advert.
  if (firstWin_) {
    NoThanksClicked();
    return;
  }
  // The multiplier under the stopped arrow is the one that counts, now or at a later press.
  arrowTween_.Kill();
  // The last timed check may be a little old and the arrow may have crossed into another zone
  // since, so the multiplier is worked out again at the place where it stopped.
  CalculateXAmountMultiplier();
  ShowRewardedThen(kMultiplyPlacement, [](LevelCompletedDialog& dialog) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(FxType::DOUBLE_COINS, FxPlayMode::FRAME, 1.0f, 1.0f);
    // Both fields have to be set before CompletePhase1, which reads the multiplier for the reward
    // and the flag for the second count.
    dialog.XCoinsAdWatched = true;
    dialog.RealXCoinsMultiplier = dialog.TMPXCoinsMultiplier;
    dialog.CompletePhase1();
  });
}

void LevelCompletedDialog::NoThanksClicked() {
  reviveCountdown_.Kill();
  if (KorvexButton* button = noThanksButton.Get()) {
    button->ButtonEnabled = false;
    ScaleTo(&button->GetGameObject(), 0.0f, 0.2f);
  }
  if (KorvexButton* button = MainButton.Get()) button->ButtonEnabled = false;
  CompletePhase1();
}

void LevelCompletedDialog::ReviveClicked() {
  // Stopped where it is, also when no advert comes: the player decides now.
  reviveCountdown_.Kill();
  ShowRewardedThen(kRevivePlacement, [](LevelCompletedDialog& dialog) {
    // A dialog that has paid out already has nothing left to revive.
    if (dialog.phase1Completed_) return;
    if (AudioManager* audio = AudioManager::Instance())
      audio->Play(FxType::BUILDER_COLLECT_COIN, FxPlayMode::FRAME, 1.0f, 1.0f);
    dialog.reviveCountdown_.Kill();
    // Set by hand instead of through CompletePhase1: a revived round goes on, so nothing is paid
    // and no loss is reported, and a later CompletePhase1 returns at once.
    dialog.phase1Completed_ = true;
    dialog.Hide(false);
    // Outlives the dialog, which is gone by then.
    engine::Tweens::NewSequence().InsertCallback(0.3f, [] {
      if (GMgr* manager = GMgr::Instance()) manager->Revive();
      if (AudioManager* audio = AudioManager::Instance()) audio->Play(FxType::BOMB_MISSILE, FxPlayMode::FRAME, 1.0f, 1.0f);
    });
  });
}

// onReward is a plain function pointer and cannot capture, so the living dialog is handed to it; a
// reward that arrives after the dialog is gone does nothing. With no advert ready the player gets
// a message and onReward is not called.
void LevelCompletedDialog::ShowRewardedThen(const char* placement, void (*onReward)(LevelCompletedDialog&)) {
  engine::PublisherSdk& sdk = engine::Services::Publisher();
  if (!sdk.IsRewardedAdReady()) {
    ShowAdvertMissing();
    return;
  }
  const engine::Ref<LevelCompletedDialog> self = this;
  sdk.ShowRewarded(
      placement,
      [self, onReward] {
        if (LevelCompletedDialog* dialog = self.Get()) onReward(*dialog);
      },
      {});
}

void LevelCompletedDialog::ShowAdvertMissing() const {
  ScreenTextAnimation::Animate(engine::Services::Network().IsReachable() ? kAdLoadingText : kNoInternetText, 0.5f, 0.5f);
}

// [SECTION] phase 2: the payout

void LevelCompletedDialog::CompletePhase1() {
  // One payout per dialog, however the earnings phase ends (a press, the countdown, a reward).
  if (phase1Completed_) return;
  phase1Completed_ = true;
  arrowTween_.Kill();
  // The loss is reported only now, because until this point the player could still revive.
  if (!levelCompleted)
    if (GMgr* manager = GMgr::Instance()) manager->OnLevelFailedFromDialog();
  for (const engine::Ref<KorvexButton>& control : {MainButton, noThanksButton}) {
    if (KorvexButton* button = control.Get()) {
      button->ButtonEnabled = false;
      button->GetGameObject().SetActive(false);
    }
  }
  reviveCountdown_.Kill();
  SetShown(reviveInfoWrapper, false);
  SetShown(reviveButton, false);

  // Uses the multiplier confirmed by a watched advert, not the one under the arrow: 130 coins with
  // a confirmed 4 pay 520.
  const int64_t reward = MoneyCollectedThisRound * RealXCoinsMultiplier;
  paidReward_ = reward;
  GMgr::SetMoneyEarnedThisRound(0);
  // The balance changes before any animation starts. The counting that follows is only for show,
  // and a dialog destroyed halfway has still paid.
  Storage::SetCurrencyMain(SaturatingAdd(Storage::CurrencyMain(), reward));
  const int64_t end = Storage::CurrencyMain();
  // Worked backwards from the stored balance, since SaturatingAdd may have held the sum at its
  // limit. With 1000 stored after a reward of 520, the label counts from 480 to 1000; it does not
  // start below 0.
  const int64_t start = std::max<int64_t>(0, end - reward);
  SetLabel(coinsUpperValue, MathUtils::FormatNumber(start));

  const engine::Ref<LevelCompletedDialog> self = this;
  // Wraps a step so that it runs only while the dialog exists. The step gets the dialog as its
  // argument and captures plain values such as start and end.
  auto onDialog = [self](auto step) {
    return [self, step] {
      if (LevelCompletedDialog* dialog = self.Get()) step(*dialog);
    };
  };
  payoutSequence_ = engine::Tweens::NewSequence();
  if (XCoinsAdWatched) {
    // Goes on from the amount already on the card to the multiplied one, for example from 130 to
    // 520.
    payoutSequence_.InsertCallback(0.0f, onDialog([reward](LevelCompletedDialog& d) {
      d.StartCount(d.coinsEarnedText, d.MoneyCollectedThisRound, reward, 0.3f, "+");
    }));
  }
  // The times build on each other: coins fly from 0.25 s, the upper panel grows from 0.3 to 0.6 s,
  // its value counts from 0.7 to about 1.1 s, and the earnings begin to leave at 1.2 s. Moving one
  // step means checking its neighbours.
  payoutSequence_
      .InsertCallback(0.25f, onDialog([](LevelCompletedDialog& d) {
                        if (LevelCompleteCoinsAnimation* coins = d.coinsAnimation.Get())
                          coins->Animate(d.coinsAnimationTarget, kPayoutCoins, kPayoutRadius, true);
                      }))
      .InsertCallback(0.3f, onDialog([](LevelCompletedDialog& d) { ScaleTo(d.coinsUpperPanel.Get(), 1.0f, 0.3f); }))
      .InsertCallback(0.7f, onDialog([start, end](LevelCompletedDialog& d) {
                        d.StartCount(d.coinsUpperValue, start, end, 0.4f, "");
                        d.StartRoutine(VibrationMgr::VibrateContinously(VibrationType::MediumImpact, 6, 0.2f, 0.0f));
                      }))
      .InsertCallback(1.2f, onDialog([](LevelCompletedDialog& d) { d.HidePhase1(); }));
  // On a win the headers shrink from 1.2 to 1.4 s, so they are gone when the leaderboard starts. A
  // loss has no leaderboard and closes at the same moment.
  if (levelCompleted) {
    payoutSequence_
        .InsertCallback(1.2f, onDialog([](LevelCompletedDialog& d) {
                          for (engine::GameObject* header :
                               {d.headerLose.Get(), d.headerWin.Get(), d.wrapperMultiplierNormal.Get()})
                            ScaleTo(header, 0.0f, 0.2f);
                        }))
        .InsertCallback(1.4f, onDialog([](LevelCompletedDialog& d) { d.ShowLeaderboardPhase(); }));
  } else {
    payoutSequence_.InsertCallback(1.4f, onDialog([](LevelCompletedDialog& d) { d.HideDialog(); }));
  }
  payoutSequence_
      .InsertCallback(1.6f, onDialog([](LevelCompletedDialog& d) { ScaleTo(d.coinsUpperPanel.Get(), 0.0f, 0.2f); }))
      .SetTarget(GetGameObject());
}

void LevelCompletedDialog::HidePhase1() {
  engine::SequenceHandle sequence = engine::Tweens::NewSequence();
  // The elements leave one after another: index 3 starts shrinking at 0.3 s and is gone at 0.5 s.
  for (size_t i = 0; i < animatedElements1.size(); ++i)
    if (engine::UiRect* element = animatedElements1[i].Get())
      sequence.Insert(0.1f * static_cast<float>(i), engine::Tweens::Scale(element->GetTransform(), 0.0f, 0.2f));
  sequence.SetTarget(GetGameObject());
}

// [SECTION] phase 3: the leaderboard, then the next level

void LevelCompletedDialog::ShowLeaderboardPhase() {
  const GMgr* manager = GMgr::Instance();
  const int32_t broken = manager ? manager->CubesBrokenThisRound : 0;
  // For example, 30 cubes broken at a level total of 12 score 30 * 4 = 120. Without a manager the
  // score is 0 and the total stays as it was.
  const int32_t score = broken * LevelScoreFactor(Storage::LevelTotal.Get());
  const int32_t previous = Storage::TotalScore.Get();
  const int32_t next = SaturatingAdd(previous, score);
  PlayLeaderboard(previous, next);
  // The leaderboard has taken both values by now.
  Storage::TotalScore.Set(next);
}

// The leaderboard closes the dialog when its show ends. A dialog without one, or one that
// cannot play, goes straight on rather than waiting for a completion that never comes.
void LevelCompletedDialog::PlayLeaderboard(int32_t previousScore, int32_t newScore) {
  LeaderboardLayoutView* view = leaderboardLayoutView.Get();
  if (view) {
    const engine::Ref<LevelCompletedDialog> self = this;
    view->Show(previousScore, newScore, "You", nullptr, [self] {
      if (LevelCompletedDialog* dialog = self.Get()) dialog->HideDialog();
    });
  }
  // If the show ended inside Show itself, its callback has already called HideDialog, and closing_
  // stops this second call.
  if (!view || !view->IsShowing()) HideDialog();
}

void LevelCompletedDialog::HideDialog() {
  if (closing_) return;
  closing_ = true;
  // The interstitial follows a loss only, and not before the level total has reached 3.
  if (!levelCompleted && Storage::LevelTotal.Get() > 2) engine::Services::Publisher().ShowInterstitial("");
  const engine::Ref<LevelCompletedDialog> self = this;
  // The curtain gets kLoadingCurtainSeconds to cover the screen before the level is loaded.
  // OnDestroy kills this sequence, so the dialog has to stay until LoadLevel has been called;
  // closing it earlier could leave the curtain up with no level loading.
  hideSequence_ = engine::Tweens::NewSequence()
                      .InsertCallback(0.0f,
                                      [] {
                                        if (Loading* curtain = Loading::Instance()) curtain->Show();
                                      })
                      .InsertCallback(GMgr::kLoadingCurtainSeconds,
                                      [self] {
                                        if (GMgr* manager = GMgr::Instance()) manager->LoadLevel();
                                        // Looked up after LoadLevel, in case loading has already
                                        // removed the dialog.
                                        if (LevelCompletedDialog* dialog = self.Get()) dialog->Hide(false);
                                      })
                      .SetTarget(GetGameObject());
  if (AudioManager* audio = AudioManager::Instance()) audio->StopMusic(false);
}

// [SECTION] counters

void LevelCompletedDialog::StartCount(engine::Ref<engine::UiText> label, int64_t from, int64_t to, float seconds,
                                      std::string prefix) {
  if (!label) return;
  // The count runs on over later frames as a routine of this dialog, so label and prefix are taken
  // by value and moved into it. An empty label starts no routine.
  StartRoutine(MathUtils::MoneyCounter(from, to, std::move(label), seconds, std::move(prefix)));
}

}  // namespace game
