#pragma once
// PublisherSdk: everything the game asks of its publisher's SDK — start-up, analytics,
// adverts, cross-promotion, the privacy screen, remote configuration, the connectivity
// watcher and start gate, the debug panel and made-up leaderboard players. The game relies
// only on the moments of its calls, their arguments and the few results it reads back
// (initialised, rewarded advert ready, the reward callback); everything else is the SDK's.
//
// Callbacks handed to the SDK run on the main thread, from Tick or later, never from inside
// the call that handed them over (except the start gate, which may open at once). They can
// outlive the scene that gave them: capture Refs, not raw pointers.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/notification.h"

namespace engine {

class PublisherSdk {
 public:
  using Callback = std::function<void()>;

  virtual ~PublisherSdk() = default;

  // Once per frame, with the frame's unscaled time: the SDK keeps working (adverts count
  // down, the watcher watches) while the game's time scale is 0.
  virtual void Tick(double realDeltaSeconds) = 0;

  // [SECTION] initialisation
  // Raised once, when the SDK has finished starting. Code that subscribes late checks
  // IsInitialized first.
  Notification<> InitializationFinished;
  virtual bool IsInitialized() const = 0;

  // [SECTION] analytics (level numbers as decimal text)
  virtual void ReportGameStarted(std::string_view levelText) = 0;
  virtual void ReportGameFinished(bool completed, int32_t score, std::string_view levelText) = 0;
  virtual void ReportGameInteractable() = 0;
  // Any other event; params is a JSON object of plain values.
  virtual void ReportEvent(std::string_view name, const nlohmann::ordered_json& params) = 0;

  // [SECTION] adverts
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool IsBannerShown() const = 0;
  // onClosed runs once the advert is gone (at once on the next tick when none could show).
  virtual void ShowInterstitial(std::string_view placement, Callback onClosed = {}) = 0;
  virtual bool IsRewardedAdReady() const = 0;
  // onRewarded runs only for an advert watched to the end, just before onClosed; onClosed
  // runs once in every case (declined, closed early, not available).
  virtual void ShowRewarded(std::string_view placement, Callback onRewarded, Callback onClosed) = 0;
  // A full-screen advert is up.
  virtual bool IsAdvertShowing() const = 0;

  // [SECTION] cross-promotion and privacy
  virtual void ShowCrossPromotion() = 0;
  virtual void HideCrossPromotion() = 0;
  virtual bool IsCrossPromotionShown() const = 0;
  // The consent settings screen; onClosed runs once when the player leaves it.
  virtual void ShowPrivacySettings(Callback onClosed) = 0;

  // [SECTION] remote configuration and A/B tests
  virtual void InitializeAbTests() = 0;
  virtual std::string GetRemoteString(std::string_view key, std::string_view defaultValue) = 0;
  virtual int32_t GetRemoteInt(std::string_view key, int32_t defaultValue) = 0;
  virtual float GetRemoteFloat(std::string_view key, float defaultValue) = 0;

  // [SECTION] connectivity
  // Replaces any earlier pair. onLost runs when the network goes away, onRegained when it
  // comes back, once per change.
  virtual void SetConnectivityCallbacks(Callback onLost, Callback onRegained) = 0;
  // The airplane-mode gate: whether a start asked for now would have to wait.
  virtual bool ShouldBlockStartForAirplaneMode() const = 0;
  // Runs onStart once, as soon as the gate lets the game start (at once when it is open).
  virtual void RunWhenStartAllowed(Callback onStart) = 0;

  // [SECTION] debug panel
  virtual void ShowDebugPanel() = 0;
  virtual void HideDebugPanel() = 0;
  virtual bool IsDebugPanelShown() const = 0;
  // Raised on every show (true) and hide (false) of the panel.
  Notification<bool> DebugPanelToggled;

  // [SECTION] leaderboard filler
  // A made-up player name (never empty) and an ISO 3166 country code for its flag, drawn
  // from the engine's random source.
  virtual std::string RandomPlayerName() = 0;
  virtual std::string RandomFlagId() = 0;
};

}  // namespace engine
