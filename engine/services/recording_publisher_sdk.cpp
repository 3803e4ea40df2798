/*
 * Logs the game's requests and holds their callbacks until a Tick or a call from the test settles
 * them. Adverts, privacy closings and held starts each wait in their own member, while refused
 * rewarded adverts go through the deferred list. Wherever callbacks are run from such a store, the
 * store is emptied first, so a callback may call back into this object and queue new work without
 * disturbing the loop. State flags likewise change before anyone is told.
 */
#include "engine/services/recording_publisher_sdk.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/services/player_name_pool.h"

namespace engine {
namespace {

void Run(const PublisherSdk::Callback& callback) {
  // Calling an empty std::function throws, and callers may leave callbacks out.
  if (callback) callback();
}

// The maps use std::less<>, so a string_view key is looked up without building a string. T comes
// from the default, so it must be the map's value type.
template <class Map, class T>
T Lookup(const Map& map, std::string_view key, T defaultValue) {
  const auto it = map.find(key);
  return it == map.end() ? defaultValue : it->second;
}

}  // namespace

void RecordingPublisherSdk::Tick(double) {
  // A callback deferred while these run lands in the fresh list and waits for the next Tick.
  std::vector<Callback> due = std::exchange(deferred_, {});
  for (const Callback& callback : due) Run(callback);
  // Interstitials close after the deferred callbacks, so one shown by such a callback closes in
  // this same Tick, while one shown from an onClosed waits for the next.
  if (interstitialsCloseByThemselves_) CloseInterstitials();
  // Checked last: a rewarded advert shown by any callback above settles in this Tick too, unless
  // the outcome is Pending.
  if (pendingRewarded_ && rewardedOutcome_ != RewardedOutcome::Pending)
    SettleRewarded(rewardedOutcome_ == RewardedOutcome::Grant);
}

void RecordingPublisherSdk::Defer(Callback callback) {
  if (callback) deferred_.push_back(std::move(callback));
}

// [SECTION] initialisation and analytics

void RecordingPublisherSdk::FinishInitialization() {
  if (initialized_) return;
  // Set before the notification, so subscribers already see IsInitialized as true and a nested
  // call returns at the guard.
  initialized_ = true;
  InitializationFinished.Invoke();
}

void RecordingPublisherSdk::ReportGameStarted(std::string_view levelText) {
  calls_.Record("ReportGameStarted", {std::string(levelText)});
}

void RecordingPublisherSdk::ReportGameFinished(bool completed, int32_t score, std::string_view levelText) {
  calls_.Record("ReportGameFinished", {CallArg(completed), CallArg(score), std::string(levelText)});
}

void RecordingPublisherSdk::ReportGameInteractable() { calls_.Record("ReportGameInteractable"); }

void RecordingPublisherSdk::ReportEvent(std::string_view name, const nlohmann::ordered_json& params) {
  calls_.Record("ReportEvent", {std::string(name), params.dump()});
}

// [SECTION] adverts

void RecordingPublisherSdk::ShowBanner() {
  calls_.Record("ShowBanner");
  bannerShown_ = true;
}

void RecordingPublisherSdk::HideBanner() {
  calls_.Record("HideBanner");
  bannerShown_ = false;
}

void RecordingPublisherSdk::ShowInterstitial(std::string_view placement, Callback onClosed) {
  calls_.Record("ShowInterstitial", {std::string(placement)});
  // Empty callbacks are stored as well, because IsAdvertShowing and the count from
  // CloseInterstitials go by the number of entries.
  pendingInterstitials_.push_back(std::move(onClosed));
}

size_t RecordingPublisherSdk::CloseInterstitials() {
  std::vector<Callback> closing = std::exchange(pendingInterstitials_, {});
  for (const Callback& callback : closing) Run(callback);
  return closing.size();
}

bool RecordingPublisherSdk::IsRewardedAdReady() const {
  // Logging from a const method works because calls_ is mutable.
  calls_.Record("IsRewardedAdReady", {CallArg(rewardedReady_)});
  return rewardedReady_;
}

void RecordingPublisherSdk::ShowRewarded(std::string_view placement, Callback onRewarded, Callback onClosed) {
  calls_.Record("ShowRewarded", {std::string(placement)});
  // One rewarded advert is held at a time. A request that can't show drops onRewarded and gets its
  // onClosed on a later Tick, never inside this call.
  if (!rewardedReady_ || pendingRewarded_) {
    Defer(std::move(onClosed));
    return;
  }
  pendingRewarded_ = Rewarded{std::move(onRewarded), std::move(onClosed)};
}

bool RecordingPublisherSdk::GrantReward() { return SettleRewarded(true); }
bool RecordingPublisherSdk::RefuseReward() { return SettleRewarded(false); }

bool RecordingPublisherSdk::SettleRewarded(bool rewarded) {
  if (!pendingRewarded_) return false;
  // Moved out and cleared before the callbacks run, so onClosed can show another rewarded advert;
  // with the old one still held, that request would be refused.
  Rewarded advert = std::move(*pendingRewarded_);
  pendingRewarded_.reset();
  if (rewarded) Run(advert.OnRewarded);
  Run(advert.OnClosed);
  return true;
}

// [SECTION] cross-promotion, privacy, debug panel

void RecordingPublisherSdk::ShowCrossPromotion() {
  calls_.Record("ShowCrossPromotion");
  crossPromotionShown_ = true;
}

void RecordingPublisherSdk::HideCrossPromotion() {
  calls_.Record("HideCrossPromotion");
  crossPromotionShown_ = false;
}

void RecordingPublisherSdk::ShowPrivacySettings(Callback onClosed) {
  calls_.Record("ShowPrivacySettings");
  // Unlike interstitials, empty callbacks are not kept, so ClosePrivacySettings counts callbacks,
  // not the times the screen was shown.
  if (onClosed) privacyClosed_.push_back(std::move(onClosed));
}

size_t RecordingPublisherSdk::ClosePrivacySettings() {
  std::vector<Callback> closed = std::exchange(privacyClosed_, {});
  for (const Callback& callback : closed) Run(callback);
  return closed.size();
}

void RecordingPublisherSdk::ShowDebugPanel() {
  calls_.Record("ShowDebugPanel");
  // A repeated show is logged but raises no second notification; HideDebugPanel mirrors this.
  if (debugShown_) return;
  debugShown_ = true;
  DebugPanelToggled.Invoke(true);
}

void RecordingPublisherSdk::HideDebugPanel() {
  calls_.Record("HideDebugPanel");
  if (!debugShown_) return;
  debugShown_ = false;
  DebugPanelToggled.Invoke(false);
}

// [SECTION] remote configuration

void RecordingPublisherSdk::InitializeAbTests() { calls_.Record("InitializeAbTests"); }

std::string RecordingPublisherSdk::GetRemoteString(std::string_view key, std::string_view defaultValue) {
  // The default becomes a std::string so that Lookup returns an owned value of the map's type.
  std::string answer = Lookup(remoteStrings_, key, std::string(defaultValue));
  calls_.Record("GetRemoteString", {std::string(key), std::string(defaultValue), answer});
  return answer;
}

int32_t RecordingPublisherSdk::GetRemoteInt(std::string_view key, int32_t defaultValue) {
  const int32_t answer = Lookup(remoteInts_, key, defaultValue);
  calls_.Record("GetRemoteInt", {std::string(key), CallArg(defaultValue), CallArg(answer)});
  return answer;
}

float RecordingPublisherSdk::GetRemoteFloat(std::string_view key, float defaultValue) {
  const float answer = Lookup(remoteFloats_, key, defaultValue);
  calls_.Record("GetRemoteFloat", {std::string(key), CallArg(defaultValue), CallArg(answer)});
  return answer;
}

// [SECTION] connectivity and the start gate

void RecordingPublisherSdk::SetConnectivityCallbacks(Callback onLost, Callback onRegained) {
  calls_.Record("SetConnectivityCallbacks");
  // Both are replaced together, so passing an empty callback removes the earlier one.
  onConnectionLost_ = std::move(onLost);
  onConnectionRegained_ = std::move(onRegained);
}

void RecordingPublisherSdk::LoseConnection() {
  if (!connected_) return;
  // A second drop before RegainConnection stops at the guard, which gives one callback per change.
  connected_ = false;
  Run(onConnectionLost_);
}

void RecordingPublisherSdk::RegainConnection() {
  if (connected_) return;
  connected_ = true;
  Run(onConnectionRegained_);
}

bool RecordingPublisherSdk::ShouldBlockStartForAirplaneMode() const {
  calls_.Record("ShouldBlockStartForAirplaneMode", {CallArg(startBlocked_)});
  return startBlocked_;
}

void RecordingPublisherSdk::RunWhenStartAllowed(Callback onStart) {
  // Logged before onStart runs, so calls made by the start follow this entry in the log.
  calls_.Record("RunWhenStartAllowed", {startBlocked_ ? "waiting" : "started"});
  if (!startBlocked_) {
    Run(onStart);
    return;
  }
  if (onStart) waitingStarts_.push_back(std::move(onStart));
}

void RecordingPublisherSdk::SetStartBlocked(bool blocked) {
  // The gate's state changes first: a start that asks for another while the gate is open runs it
  // at once instead of queueing it.
  startBlocked_ = blocked;
  if (blocked) return;
  // The whole batch is taken, so every held start runs even if one of them shuts the gate again.
  std::vector<Callback> starts = std::exchange(waitingStarts_, {});
  for (const Callback& callback : starts) Run(callback);
}

// [SECTION] leaderboard filler

std::string RecordingPublisherSdk::RandomPlayerName() {
  // The draw comes first because the log entry carries the answer.
  std::string name = PlayerNamePool::RandomName();
  calls_.Record("RandomPlayerName", {name});
  return name;
}

std::string RecordingPublisherSdk::RandomFlagId() {
  std::string flag = PlayerNamePool::RandomFlagId();
  calls_.Record("RandomFlagId", {flag});
  return flag;
}

}  // namespace engine
