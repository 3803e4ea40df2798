/*
 * Plays the publisher's part on the local machine, with Tick as the one place where time passes,
 * clicks are read and the network is watched. The Show calls set state and, where the driver has a
 * world, open cards; Tick then counts adverts down, closes what was clicked and releases held
 * starts. Callbacks are moved out of the members before they run, so they may call back into the
 * SDK. Adverts are refused until enough ticks have finished the initialisation, while the banner
 * and the other cards do not wait for it.
 */
#include "engine/services/local_publisher_sdk.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/services/network_reachability.h"
#include "engine/services/player_name_pool.h"
#include "engine/services/services.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_text.h"

namespace engine {
namespace {

// Sums of 1/60 s frames land a hair under round numbers; a delay of 0.5 s must end on
// frame 30, not 31.
constexpr double kTimeSlack = 1e-9;

// The backdrop is nearly opaque, so little of the game shows through an advert; the privacy screen
// thins it to 0.8.
constexpr Color kBackdrop{0.06f, 0.07f, 0.11f, 0.96f};
constexpr Color kCardFace{0.95f, 0.95f, 0.97f, 1.0f};
constexpr Color kInk{0.12f, 0.13f, 0.18f, 1.0f};
constexpr Color kMuted{0.62f, 0.65f, 0.72f, 1.0f};
constexpr Color kAccent{0.98f, 0.62f, 0.12f, 1.0f};
constexpr Color kCloseGrey{0.32f, 0.34f, 0.40f, 1.0f};

// Where the cards go: the services driver's world. Only the visuals need one; the SDK's
// state works without it.
World* UiWorld() { return Services::DriverWorld(); }

// Lets callers pass an empty callback: it is skipped here, so the call sites need no check of
// their own.
void Run(const PublisherSdk::Callback& callback) {
  if (callback) callback();
}

// Rounds up, so the count shows 1 until the time is over, and takes the slack off first so that
// rounding noise cannot add a second: 2.0000000001 s left reads "2", not "3". The clamp keeps a
// negative rest at "0".
std::string CountdownText(double remaining) {
  return fmt::format("{}", static_cast<int>(std::ceil(std::max(0.0, remaining - kTimeSlack))));
}

}  // namespace

// An empty profile folder must give empty paths: joining it with a file name would give a relative
// path in the working directory. The paths are built from settings_, not from the moved-from
// parameter, which works because settings_ is declared before both files.
LocalPublisherSdk::LocalPublisherSdk(Settings settings)
    : settings_(std::move(settings)),
      analytics_(settings_.ProfileDir.empty() ? std::filesystem::path() : settings_.ProfileDir / kAnalyticsFileName,
                 settings_.WallClock),
      remoteConfig_(settings_.ProfileDir.empty() ? std::filesystem::path()
                                                 : settings_.ProfileDir / kRemoteConfigFileName) {}

LocalPublisherSdk::~LocalPublisherSdk() = default;

// [SECTION] frame

void LocalPublisherSdk::Tick(double realDeltaSeconds) {
  // The order matters. Deferred callbacks go first, so what is deferred during a tick waits for
  // the next one. Clicks come before the countdown, so a close click on an advert's last frame
  // still counts as closing early. The connectivity callbacks run before the starts that the same
  // change lets through, and the debug panel comes last to show the state this tick ends with.
  RunDeferred();
  AdvanceInitialisation(realDeltaSeconds);
  HandleClick();
  AdvanceAdvert(realDeltaSeconds);
  WatchConnectivity();
  ReleaseStartGate();
  RefreshDebugPanel();
}

void LocalPublisherSdk::RunDeferred() {
  if (deferred_.empty()) return;
  // Moved out first: a callback may hand over new ones, which wait for the next tick.
  std::vector<Callback> due = std::exchange(deferred_, {});
  for (const Callback& callback : due) Run(callback);
}

// Empty callbacks are dropped here. RunDeferred runs the others in the order they were handed
// over.
void LocalPublisherSdk::Defer(Callback callback) {
  if (callback) deferred_.push_back(std::move(callback));
}

void LocalPublisherSdk::AdvanceInitialisation(double realDelta) {
  if (initialized_) return;
  sinceStart_ += realDelta;
  // With the default delay of 0.5 s and ticks of 1/60 s, the slack makes this pass on tick 30 even
  // if the sum falls just short of 0.5.
  if (sinceStart_ + kTimeSlack < settings_.InitDelaySeconds) return;
  // Set before the notification, so a listener can show an advert straight away.
  initialized_ = true;
  InitializationFinished.Invoke();
}

void LocalPublisherSdk::HandleClick() {
  World* world = UiWorld();
  const Input* input = world ? world->GetContext().Find<Input>() : nullptr;
  if (!input) return;
  // Polled on each tick that has an input, whether or not a card is open, since the click tracker
  // is fed only from here.
  const UiGraphic* clicked = click_.Poll(*input);
  if (!clicked) return;
  const GameObject* object = &clicked->GetGameObject();
  // Buttons are recognised by object identity, not by name. The advert has to be tested for first,
  // because its button reference lives inside the optional.
  if (advert_ && object == advert_->CloseButton.Get()) {
    FinishAdvert(/*watchedToTheEnd=*/false);
  } else if (object == privacyCloseButton_.Get()) {
    ClosePrivacySettings();
  } else if (object == debugAccessButton_.Get()) {
    HideDebugPanel();
  }
}

// [SECTION] analytics

void LocalPublisherSdk::ReportGameStarted(std::string_view levelText) {
  analytics_.Append("game_started", {{"level", levelText}});
}

void LocalPublisherSdk::ReportGameFinished(bool completed, int32_t score, std::string_view levelText) {
  analytics_.Append("game_finished", {{"level", levelText}, {"completed", completed}, {"score", score}});
}

// Passes an explicit empty object, because a default-constructed JSON value would be null.
void LocalPublisherSdk::ReportGameInteractable() { analytics_.Append("game_interactable", nlohmann::ordered_json::object()); }

void LocalPublisherSdk::ReportEvent(std::string_view name, const nlohmann::ordered_json& params) {
  analytics_.Append(name, params);
}

// [SECTION] where the overlays sit

CardRect LocalPublisherSdk::BannerArea() {
  // Real banners are about 50 density points tall; at a phone's 3x that is 150 reference units.
  return {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 150.0f}};
}

CardRect LocalPublisherSdk::CrossPromotionArea() {
  // Pinned by its bottom-left corner just above the banner, a little in from the left edge.
  constexpr float kInset = 24.0f;
  // The tile stands on the banner's height plus the inset, 150 + 24 = 174 units up, and reaches
  // 174 + 240 = 414. It follows along if the banner's height changes.
  return {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {kInset, BannerArea().Size.y + kInset}, {200.0f, 240.0f}};
}

// [SECTION] banner

void LocalPublisherSdk::ShowBanner() {
  World* world = UiWorld();
  // A second call leaves the open banner as it is. Without a world nothing opens, and
  // IsBannerShown stays false.
  if (banner_.IsOpen() || !world) return;
  banner_ = ServiceCard(*world, kBannerName, ServiceCard::kBannerOrder);
  // The strip lets taps through: a stand-in must not change what a tap does.
  GameObject& strip =
      banner_.AddPanel(kBannerStripName, *banner_.Root(), BannerArea(), kCardFace, /*catchesTaps=*/false);
  banner_.AddLabel("PublisherBannerText", strip, CardRect::Fill(20.0f), "Advert banner", 56.0f, kInk);
}

void LocalPublisherSdk::HideBanner() { banner_.Close(); }

// [SECTION] full-screen adverts

void LocalPublisherSdk::ShowInterstitial(std::string_view placement, Callback onClosed) {
  ShowAdvert(false, placement, {}, std::move(onClosed));
}

void LocalPublisherSdk::ShowRewarded(std::string_view placement, Callback onRewarded, Callback onClosed) {
  ShowAdvert(true, placement, std::move(onRewarded), std::move(onClosed));
}

// The common path of both advert kinds. Only one advert exists at a time, and a request is either
// refused at once or kept in advert_ until FinishAdvert takes it out.
void LocalPublisherSdk::ShowAdvert(bool rewarded, std::string_view placement, Callback onRewarded, Callback onClosed) {
  const char* kind = rewarded ? "rewarded" : "interstitial";
  if (!initialized_ || advert_) {
    Log::Info("publisher: {} advert \"{}\" not shown: {}", kind, placement,
              advert_ ? "another advert is showing" : "not initialised yet");
    // A refused advert still reports that it closed, so a game waiting to go on is not left
    // hanging, but it does so on the next tick. The reward callback is dropped, as nothing was
    // watched.
    Defer(std::move(onClosed));
    return;
  }
  // Assigned, not emplace()d: clang 14 takes Advert, a nested type with member defaults, as not
  // default-constructible there.
  advert_ = Advert{};
  advert_->Rewarded = rewarded;
  advert_->Placement = std::string(placement);
  advert_->Remaining = settings_.AdvertSeconds;
  advert_->OnRewarded = std::move(onRewarded);
  advert_->OnClosed = std::move(onClosed);
  // Without a world the advert has no card but still counts down, and its callbacks run as usual.
  if (World* world = UiWorld()) BuildAdvertCard(*world, *advert_);
  // The name and value pairs become a JSON object, and ordered_json keeps them in the order
  // written here.
  ReportEvent("advert_shown", {{"kind", kind}, {"placement", placement}});
}

void LocalPublisherSdk::BuildAdvertCard(World& world, Advert& advert) {
  advert.Card = ServiceCard(world, kAdvertCardName, ServiceCard::kCardOrder);
  ServiceCard& card = advert.Card;
  // The backdrop takes every tap: nothing under a full-screen advert may be pressed.
  GameObject& backdrop = card.AddPanel("PublisherAdvertBackdrop", *card.Root(), CardRect::Fill(), kBackdrop, true);
  card.AddLabel("PublisherAdvertTitle", backdrop, CardRect::At({0.5f, 0.72f}, {900.0f, 140.0f}),
                advert.Rewarded ? "REWARDED ADVERT" : "ADVERT", 96.0f, kAccent);
  card.AddLabel("PublisherAdvertPlacement", backdrop, CardRect::At({0.5f, 0.65f}, {900.0f, 80.0f}), advert.Placement,
                48.0f, kMuted);
  // Kept so that AdvanceAdvert can rewrite the number; the other labels do not change while the
  // card is up.
  advert.Countdown = &card.AddLabel("PublisherAdvertCountdown", backdrop, CardRect::At({0.5f, 0.5f}, {420.0f, 300.0f}),
                                    CountdownText(advert.Remaining), 240.0f);
  card.AddLabel("PublisherAdvertHint", backdrop, CardRect::At({0.5f, 0.38f}, {900.0f, 100.0f}),
                advert.Rewarded ? "Watch to the end for your reward" : "The game goes on when this closes", 48.0f,
                kMuted);
  // HandleClick compares clicks with this reference, so without it the advert could only end by
  // running out.
  advert.CloseButton = &card.AddButton(kAdvertCloseButtonName, backdrop,
                                       CardRect::At({1.0f, 1.0f}, {150.0f, 150.0f}, {-120.0f, -120.0f}), "X", kCloseGrey);
}

void LocalPublisherSdk::AdvanceAdvert(double realDelta) {
  if (!advert_) return;
  advert_->Remaining -= realDelta;
  // The slack ends a 3 s advert on tick 180 at 60 ticks a second, even if the subtractions leave a
  // hair above zero.
  if (advert_->Remaining <= kTimeSlack) {
    FinishAdvert(/*watchedToTheEnd=*/true);
    return;
  }
  if (UiText* countdown = advert_->Countdown.Get()) {
    std::string text = CountdownText(advert_->Remaining);
    // This runs every tick while the number changes about once a second, so the text is written
    // only when it differs.
    if (text != countdown->Text) countdown->Text = std::move(text);
  }
}

// Ends the advert for both the close button and the countdown. An advert must be showing, since
// advert_ is read without a check.
void LocalPublisherSdk::FinishAdvert(bool watchedToTheEnd) {
  // Taken out first: the callbacks may show the next advert straight away.
  Advert advert = std::move(*advert_);
  advert_.reset();
  advert.Card.Close();
  // Closing early forfeits the reward, and an interstitial never pays one.
  const bool rewarded = advert.Rewarded && watchedToTheEnd;
  // Reported before the callbacks, so if one of them shows another advert, the log still has this
  // advert's closing ahead of the next one's "advert_shown".
  ReportEvent("advert_closed", {{"kind", advert.Rewarded ? "rewarded" : "interstitial"},
                                {"placement", advert.Placement},
                                {"watched", watchedToTheEnd}});
  // The reward comes before the closing callback, so a game that goes on in the latter has already
  // been paid.
  if (rewarded) Run(advert.OnRewarded);
  Run(advert.OnClosed);
}

// [SECTION] cross-promotion and privacy

void LocalPublisherSdk::ShowCrossPromotion() {
  World* world = UiWorld();
  if (crossPromotion_.IsOpen() || !world) return;
  crossPromotion_ = ServiceCard(*world, kCrossPromotionName, ServiceCard::kBannerOrder);
  // It lets taps through; the game keeps its board out of the tile's corner.
  GameObject& tile = crossPromotion_.AddPanel(kCrossPromotionTileName, *crossPromotion_.Root(), CrossPromotionArea(),
                                              kCardFace, /*catchesTaps=*/false, 36.0f);
  crossPromotion_.AddLabel("PublisherCrossPromotionText", tile, CardRect::Fill(16.0f), "MORE\nGAMES", 48.0f, kInk);
}

void LocalPublisherSdk::HideCrossPromotion() { crossPromotion_.Close(); }

void LocalPublisherSdk::ShowPrivacySettings(Callback onClosed) {
  // Queued before the check for an open card: a second request while the card is up adds its
  // callback to the same closing instead of losing it.
  if (onClosed) privacyClosed_.push_back(std::move(onClosed));
  World* world = UiWorld();
  if (privacy_.IsOpen() || !world) return;
  privacy_ = ServiceCard(*world, kPrivacyCardName, ServiceCard::kCardOrder);
  GameObject& backdrop = privacy_.AddPanel("PublisherPrivacyBackdrop", *privacy_.Root(), CardRect::Fill(),
                                           kBackdrop.WithAlpha(0.8f), true);
  GameObject& card = privacy_.AddPanel("PublisherPrivacyCard", backdrop, CardRect::At({0.5f, 0.5f}, {900.0f, 1000.0f}),
                                       kCardFace, true, 48.0f);
  privacy_.AddLabel("PublisherPrivacyTitle", card, CardRect::At({0.5f, 0.88f}, {800.0f, 120.0f}), "Privacy settings",
                    72.0f, kInk);
  privacy_.AddLabel("PublisherPrivacyBody", card, CardRect::At({0.5f, 0.52f}, {780.0f, 520.0f}),
                    "This build shows no real adverts and sends nothing over the network. Analytics "
                    "stay on this device, in the profile folder.",
                    44.0f, kInk);
  privacyCloseButton_ = &privacy_.AddButton(kPrivacyCloseButtonName, card,
                                            CardRect::At({0.5f, 0.12f}, {420.0f, 130.0f}), "Close", kAccent);
}

void LocalPublisherSdk::ClosePrivacySettings() {
  privacy_.Close();
  privacyCloseButton_.Reset();
  // The list is emptied before the callbacks run, so one that opens the privacy screen again
  // queues for the next closing and does not change the list being walked.
  std::vector<Callback> closed = std::exchange(privacyClosed_, {});
  for (const Callback& callback : closed) Run(callback);
}

// [SECTION] remote configuration

void LocalPublisherSdk::InitializeAbTests() {
  // Once the file object says it is loaded, further calls return here and keep the values already
  // read.
  if (remoteConfig_.Loaded()) return;
  remoteConfig_.Load();
  if (remoteConfig_.ValueCount() > 0)
    Log::Info("publisher: {} remote configuration values from {}", remoteConfig_.ValueCount(), kRemoteConfigFileName);
}

std::string LocalPublisherSdk::GetRemoteString(std::string_view key, std::string_view defaultValue) {
  return remoteConfig_.GetString(key, defaultValue);
}

int32_t LocalPublisherSdk::GetRemoteInt(std::string_view key, int32_t defaultValue) {
  return remoteConfig_.GetInt(key, defaultValue);
}

float LocalPublisherSdk::GetRemoteFloat(std::string_view key, float defaultValue) {
  return remoteConfig_.GetFloat(key, defaultValue);
}

// [SECTION] connectivity and the start gate

void LocalPublisherSdk::SetConnectivityCallbacks(Callback onLost, Callback onRegained) {
  onConnectionLost_ = std::move(onLost);
  onConnectionRegained_ = std::move(onRegained);
  // A game starts believing it is online: a device that is offline already hears so on the
  // next tick instead of never.
  wasReachable_ = true;
}

void LocalPublisherSdk::WatchConnectivity() {
  const bool reachable = Services::Network().IsReachable();
  // Only a change gets past this line, so a lasting outage calls the lost callback once, not every
  // tick. The new state is remembered even when that callback is empty.
  if (reachable == wasReachable_) return;
  wasReachable_ = reachable;
  Run(reachable ? onConnectionRegained_ : onConnectionLost_);
}

// Blocks only when the setting asks for it and the network is gone; the setting is off by default.
// The answer is worked out afresh on each call, which is how ReleaseStartGate notices a regained
// network.
bool LocalPublisherSdk::ShouldBlockStartForAirplaneMode() const {
  return settings_.BlockStartWhenOffline && !Services::Network().IsReachable();
}

void LocalPublisherSdk::RunWhenStartAllowed(Callback onStart) {
  // A start that is allowed runs inside this call, not on the next tick.
  if (!ShouldBlockStartForAirplaneMode()) {
    Run(onStart);
    return;
  }
  // Starts asked for while the gate is up all wait behind the one card and run in the order they
  // came.
  if (onStart) waitingStarts_.push_back(std::move(onStart));
  World* world = UiWorld();
  if (startGate_.IsOpen() || !world) return;
  startGate_ = ServiceCard(*world, kStartGateCardName, ServiceCard::kCardOrder);
  GameObject& backdrop = startGate_.AddPanel("PublisherStartGateBackdrop", *startGate_.Root(), CardRect::Fill(),
                                             kBackdrop, true);
  startGate_.AddLabel("PublisherStartGateTitle", backdrop, CardRect::At({0.5f, 0.56f}, {900.0f, 140.0f}),
                      "No internet connection", 80.0f, kAccent);
  startGate_.AddLabel("PublisherStartGateBody", backdrop, CardRect::At({0.5f, 0.46f}, {860.0f, 160.0f}),
                      "Turn off airplane mode to start playing.", 52.0f);
}

void LocalPublisherSdk::ReleaseStartGate() {
  // Tests the waiting starts and not the card, so they are released even if there was no world to
  // draw the gate in.
  if (waitingStarts_.empty() || ShouldBlockStartForAirplaneMode()) return;
  // The card goes first, so the game does not start underneath it. The list is then emptied, so a
  // start blocked again during the loop waits for a later tick.
  startGate_.Close();
  std::vector<Callback> starts = std::exchange(waitingStarts_, {});
  for (const Callback& callback : starts) Run(callback);
}

// [SECTION] debug panel

void LocalPublisherSdk::ShowDebugPanel() {
  if (debugShown_) return;
  if (World* world = UiWorld()) {
    // Built once and then only hidden: the developer tools add their widgets to it once a run.
    if (!debug_.IsOpen()) BuildDebugPanel(*world);
    debug_.SetVisible(true);
  }
  // Has to be set before the refresh, which does nothing while the panel counts as hidden, and
  // before the notification, so that listeners find IsDebugPanelShown already true.
  debugShown_ = true;
  RefreshDebugPanel();
  DebugPanelToggled.Invoke(true);
}

void LocalPublisherSdk::HideDebugPanel() {
  if (!debugShown_) return;
  // Hidden and not closed, so widgets added to the panel are still there at the next showing.
  debug_.SetVisible(false);
  debugShown_ = false;
  DebugPanelToggled.Invoke(false);
}

void LocalPublisherSdk::BuildDebugPanel(World& world) {
  debug_ = ServiceCard(world, kDebugCanvasName, ServiceCard::kDebugOrder);
  GameObject& panel = debug_.AddPanel("PublisherDebugPanel", *debug_.Root(), CardRect::Fill(40.0f),
                                      kBackdrop, true, 40.0f);
  debug_.AddLabel("PublisherDebugTitle", panel, CardRect::At({0.5f, 1.0f}, {900.0f, 120.0f}, {0.0f, -100.0f}),
                  "Publisher SDK (local)", 64.0f, kAccent);
  // The anchors span the panel, so the negative size is a margin: 480 units shorter and moved up
  // by 40, the label ends 280 above the panel's bottom edge. The bar below covers 40 to 240, which
  // leaves a gap of 40.
  UiText& state = debug_.AddLabel(kDebugStateLabelName, panel,
                                  {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 40.0f}, {-120.0f, -480.0f}}, "",
                                  44.0f);
  state.SetAlignment(HorizontalAlign::Left, VerticalAlign::Top);
  debugState_ = &state;
  // The bar along the bottom holds the access button; cheat widgets go beside it.
  GameObject& bar = debug_.AddPanel("PublisherDebugBar", panel,
                                    {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, {-80.0f, 200.0f}},
                                    Color::Clear, false);
  debugAccessButton_ = &debug_.AddButton(kDebugAccessButtonName, bar, CardRect::At({1.0f, 0.5f}, {300.0f, 130.0f},
                                                                                  {-170.0f, 0.0f}),
                                         "Close", kCloseGrey);
}

void LocalPublisherSdk::RefreshDebugPanel() {
  if (!debugShown_) return;
  UiText* state = debugState_.Get();
  // The label is missing when the panel was shown without a world; the shown flag alone does not
  // prove that it exists.
  if (!state) return;
  std::string text = DebugStateText();
  if (text != state->Text) state->Text = std::move(text);
}

std::string LocalPublisherSdk::DebugStateText() const {
  const auto yesNo = [](bool b) { return b ? "yes" : "no"; };
  std::string advert = "none";
  if (advert_)
    advert = fmt::format("{} \"{}\", {} s left", advert_->Rewarded ? "rewarded" : "interstitial", advert_->Placement,
                         CountdownText(advert_->Remaining));
  std::string analytics = "off (no profile folder)";
  // A write failure is tested first, so it is not hidden behind the count of events written.
  if (analytics_.Failed()) analytics = "failed to write";
  else if (!analytics_.Path().empty()) analytics = fmt::format("{} events this run", analytics_.EventsWritten());
  return fmt::format(
      "initialised: {}\nbanner: {}\nadvert: {}\nrewarded advert ready: {}\ncross-promotion: {}\n"
      "network: {}\nanalytics: {}\nremote configuration: {} values",
      yesNo(initialized_), IsBannerShown() ? "shown" : "hidden", advert, yesNo(IsRewardedAdReady()),
      IsCrossPromotionShown() ? "shown" : "hidden", ReachabilityName(Services::Network().Current()), analytics,
      remoteConfig_.ValueCount());
}

// [SECTION] leaderboard filler

std::string LocalPublisherSdk::RandomPlayerName() { return PlayerNamePool::RandomName(); }
// When this SDK is the installed publisher, FlagPool::RandomFlag takes its country code from here.
std::string LocalPublisherSdk::RandomFlagId() { return PlayerNamePool::RandomFlagId(); }

}  // namespace engine
