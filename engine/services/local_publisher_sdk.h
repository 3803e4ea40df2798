#pragma once
// LocalPublisherSdk: the publisher SDK as it runs on a desktop and headless — nothing leaves
// the machine. It initialises after a short delay of real time; analytics become JSON lines
// in the profile folder (analytics.jsonl); adverts are full-screen cards that count down and
// can be closed early; the banner is a strip along the bottom of the screen; cross-promotion,
// the privacy screen and the debug panel are simple cards; remote configuration comes from an
// optional remote_config.json in the profile folder; the connectivity watcher follows the
// engine's network reachability service. Every clock here is real time, so adverts, the
// watcher and the start-up keep going while the game's time scale is 0.
//
// Analytics lines: game_started {level}, game_finished {level, completed, score},
// game_interactable, advert_shown {kind, placement}, advert_closed {kind, placement, watched}
// and whatever ReportEvent is given; every line also carries "event" and "time" (UTC).
//
// Its cards are ordinary engine UI objects, named so that tests (and the developer tools,
// which add their widgets beside the debug panel's access button) can find them.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/services/analytics_file.h"
#include "engine/services/local_publisher_settings.h"
#include "engine/services/pointer_click.h"
#include "engine/services/publisher_sdk.h"
#include "engine/services/remote_config_file.h"
#include "engine/services/service_card.h"

namespace engine {

class UiText;
class World;

class LocalPublisherSdk final : public PublisherSdk {
 public:
  using Settings = LocalPublisherSettings;

  // [SECTION] names of its files and of its cards' objects
  static constexpr const char* kAnalyticsFileName = "analytics.jsonl";
  static constexpr const char* kRemoteConfigFileName = "remote_config.json";
  static constexpr const char* kAdvertCardName = "PublisherAdvert";
  static constexpr const char* kAdvertCloseButtonName = "PublisherAdvertClose";
  static constexpr const char* kBannerName = "PublisherBanner";
  static constexpr const char* kBannerStripName = "PublisherBannerStrip";
  static constexpr const char* kCrossPromotionName = "PublisherCrossPromotion";
  static constexpr const char* kCrossPromotionTileName = "PublisherCrossPromotionTile";
  static constexpr const char* kPrivacyCardName = "PublisherPrivacy";
  static constexpr const char* kPrivacyCloseButtonName = "PublisherPrivacyClose";
  static constexpr const char* kStartGateCardName = "PublisherStartGate";
  static constexpr const char* kDebugCanvasName = "PublisherDebugCanvas";
  static constexpr const char* kDebugAccessButtonName = "PublisherDebugAccessButton";
  static constexpr const char* kDebugStateLabelName = "PublisherDebugState";

  // [SECTION] where its overlays sit over the game, in the reference units of its cards'
  // canvases (1080 x 1920): the game keeps its board out of them.
  // The banner strip: the whole width of the bottom edge, a real banner's 50 points at 3x.
  static CardRect BannerArea();
  // The cross-promotion tile: the bottom-left corner just above the banner, beside the
  // offered group, where a game with its board above the offer leaves room.
  static CardRect CrossPromotionArea();

  LocalPublisherSdk() : LocalPublisherSdk(Settings{}) {}
  explicit LocalPublisherSdk(Settings settings);
  ~LocalPublisherSdk() override;
  LocalPublisherSdk(const LocalPublisherSdk&) = delete;
  LocalPublisherSdk& operator=(const LocalPublisherSdk&) = delete;

  void Tick(double realDeltaSeconds) override;

  bool IsInitialized() const override { return initialized_; }

  void ReportGameStarted(std::string_view levelText) override;
  void ReportGameFinished(bool completed, int32_t score, std::string_view levelText) override;
  void ReportGameInteractable() override;
  void ReportEvent(std::string_view name, const nlohmann::ordered_json& params) override;

  void ShowBanner() override;
  void HideBanner() override;
  bool IsBannerShown() const override { return banner_.IsOpen(); }
  void ShowInterstitial(std::string_view placement, Callback onClosed = {}) override;
  bool IsRewardedAdReady() const override { return initialized_ && !advert_; }
  void ShowRewarded(std::string_view placement, Callback onRewarded, Callback onClosed) override;
  bool IsAdvertShowing() const override { return advert_.has_value(); }

  void ShowCrossPromotion() override;
  void HideCrossPromotion() override;
  bool IsCrossPromotionShown() const override { return crossPromotion_.IsOpen(); }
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

  const Settings& GetSettings() const { return settings_; }
  const AnalyticsFile& Analytics() const { return analytics_; }
  // The seconds left on the advert being shown (0 when none).
  double AdvertSecondsLeft() const { return advert_ ? advert_->Remaining : 0.0; }

 private:
  struct Advert {
    bool Rewarded = false;
    std::string Placement;
    double Remaining = 0;
    Callback OnRewarded;
    Callback OnClosed;
    ServiceCard Card;
    Ref<UiText> Countdown;
    Ref<GameObject> CloseButton;
  };

  // [SECTION] per-frame steps
  void RunDeferred();
  void AdvanceInitialisation(double realDelta);
  void HandleClick();
  void AdvanceAdvert(double realDelta);
  void WatchConnectivity();
  void ReleaseStartGate();
  void RefreshDebugPanel();

  void ShowAdvert(bool rewarded, std::string_view placement, Callback onRewarded, Callback onClosed);
  void FinishAdvert(bool watchedToTheEnd);
  void ClosePrivacySettings();
  void BuildAdvertCard(World& world, Advert& advert);
  void BuildDebugPanel(World& world);
  std::string DebugStateText() const;
  // Runs on the next tick: callbacks never run inside the call that handed them over.
  void Defer(Callback callback);

  Settings settings_;
  AnalyticsFile analytics_;
  RemoteConfigFile remoteConfig_;
  PointerClick click_;

  double sinceStart_ = 0;
  bool initialized_ = false;

  std::optional<Advert> advert_;
  ServiceCard banner_;
  ServiceCard crossPromotion_;
  ServiceCard privacy_;
  Ref<GameObject> privacyCloseButton_;
  std::vector<Callback> privacyClosed_;

  ServiceCard debug_;
  Ref<UiText> debugState_;
  Ref<GameObject> debugAccessButton_;
  bool debugShown_ = false;

  Callback onConnectionLost_;
  Callback onConnectionRegained_;
  bool wasReachable_ = true;

  ServiceCard startGate_;
  std::vector<Callback> waitingStarts_;

  std::vector<Callback> deferred_;
};

}  // namespace engine
