#pragma once
// RecordingPublisherSdk: the publisher SDK for tests. It records every call with its
// arguments and the frame and game time it came at, and leaves every outcome to the test:
// when initialisation finishes, whether a rewarded advert is ready and whether it pays,
// when the privacy screen closes, whether the start gate is shut, when the connection drops.
//
// Recorded names are the method names; arguments are text (CallArg spelling):
//   ReportGameStarted {level}  ReportGameFinished {completed, score, level}
//   ReportGameInteractable {}  ReportEvent {name, params as JSON}
//   ShowBanner, HideBanner, ShowCrossPromotion, HideCrossPromotion, ShowDebugPanel,
//   HideDebugPanel, InitializeAbTests, SetConnectivityCallbacks {}
//   ShowInterstitial {placement}  ShowRewarded {placement}  ShowPrivacySettings {}
//   IsRewardedAdReady {answer}  ShouldBlockStartForAirplaneMode {answer}
//   RunWhenStartAllowed {"started" or "waiting"}
//   GetRemoteString/Int/Float {key, default, answer}
//   RandomPlayerName {answer}  RandomFlagId {answer}
// The plain state getters (IsInitialized, Is...Shown, IsAdvertShowing) and Tick are not
// recorded: the game polls them. Like the real thing it hands callbacks back on a later Tick
// (an advert that cannot show, one that settles by itself), so run it under a ServicesDriver.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/publisher_sdk.h"
#include "engine/services/recorded_call.h"

namespace engine {

class RecordingPublisherSdk final : public PublisherSdk {
 public:
  // What a rewarded advert does once shown: wait for GrantReward / RefuseReward, or settle
  // by itself on the next tick.
  enum class RewardedOutcome { Pending, Grant, Refuse };

  void Tick(double realDeltaSeconds) override;

  bool IsInitialized() const override { return initialized_; }

  void ReportGameStarted(std::string_view levelText) override;
  void ReportGameFinished(bool completed, int32_t score, std::string_view levelText) override;
  void ReportGameInteractable() override;
  void ReportEvent(std::string_view name, const nlohmann::ordered_json& params) override;

  void ShowBanner() override;
  void HideBanner() override;
  bool IsBannerShown() const override { return bannerShown_; }
  void ShowInterstitial(std::string_view placement, Callback onClosed = {}) override;
  bool IsRewardedAdReady() const override;
  void ShowRewarded(std::string_view placement, Callback onRewarded, Callback onClosed) override;
  bool IsAdvertShowing() const override { return pendingRewarded_.has_value() || !pendingInterstitials_.empty(); }

  void ShowCrossPromotion() override;
  void HideCrossPromotion() override;
  bool IsCrossPromotionShown() const override { return crossPromotionShown_; }
  void ShowPrivacySettings(Callback onClosed) override;

  void InitializeAbTests() override;
  std::string GetRemoteString(std::string_view key, std::string_view defaultValue) override;
  int32_t GetRemoteInt(std::string_view key, int32_t defaultValue) override;
  float GetRemoteFloat(std::string_view key, float defaultValue) override;

  void SetConnectivityCallbacks(Callback onLost, Callback onRegained) override;
  bool ShouldBlockStartForAirplaneMode() const override;
  void RunWhenStartAllowed(Callback onStart) override;

  void ShowDebugPanel() override;
  void HideDebugPanel() override;
  bool IsDebugPanelShown() const override { return debugShown_; }

  std::string RandomPlayerName() override;
  std::string RandomFlagId() override;

  // [SECTION] what the test reads
  const CallLog& Calls() const { return calls_; }
  CallLog& Calls() { return calls_; }

  // [SECTION] what the test decides
  // Raises InitializationFinished the first time; later calls change nothing.
  void FinishInitialization();
  void SetRewardedAdReady(bool ready) { rewardedReady_ = ready; }
  void SetRewardedOutcome(RewardedOutcome outcome) { rewardedOutcome_ = outcome; }
  bool HasPendingRewarded() const { return pendingRewarded_.has_value(); }
  // Settles the rewarded advert being shown: onRewarded then onClosed, or onClosed alone.
  // False when none is showing.
  bool GrantReward();
  bool RefuseReward();
  // Interstitials close by themselves on the next tick unless this is off; then
  // CloseInterstitials closes every one shown so far.
  void SetInterstitialsCloseByThemselves(bool close) { interstitialsCloseByThemselves_ = close; }
  size_t CloseInterstitials();
  // Closes the privacy screen: every onClosed handed over since it opened runs once.
  size_t ClosePrivacySettings();
  // Plays a dropped or restored connection to the watcher's callbacks (once per change).
  void LoseConnection();
  void RegainConnection();
  // A shut gate holds every start until it opens again; opening it runs them in order.
  void SetStartBlocked(bool blocked);
  void SetRemoteString(std::string key, std::string value) { remoteStrings_[std::move(key)] = std::move(value); }
  void SetRemoteInt(std::string key, int32_t value) { remoteInts_[std::move(key)] = value; }
  void SetRemoteFloat(std::string key, float value) { remoteFloats_[std::move(key)] = value; }

 private:
  struct Rewarded {
    Callback OnRewarded;
    Callback OnClosed;
  };

  bool SettleRewarded(bool rewarded);
  void Defer(Callback callback);

  mutable CallLog calls_;
  bool initialized_ = false;
  bool rewardedReady_ = true;
  RewardedOutcome rewardedOutcome_ = RewardedOutcome::Pending;
  std::optional<Rewarded> pendingRewarded_;
  bool interstitialsCloseByThemselves_ = true;
  std::vector<Callback> pendingInterstitials_;
  std::vector<Callback> privacyClosed_;
  bool bannerShown_ = false;
  bool crossPromotionShown_ = false;
  bool debugShown_ = false;
  Callback onConnectionLost_;
  Callback onConnectionRegained_;
  bool connected_ = true;
  bool startBlocked_ = false;
  std::vector<Callback> waitingStarts_;
  std::map<std::string, std::string, std::less<>> remoteStrings_;
  std::map<std::string, int32_t, std::less<>> remoteInts_;
  std::map<std::string, float, std::less<>> remoteFloats_;
  std::vector<Callback> deferred_;
};

}  // namespace engine
