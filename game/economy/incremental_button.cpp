/*
 * Sells upgrade steps for coins or for a rewarded advert and keeps the button's look in line with
 * the stored balance and level. The static notifications subscribed to in Awake lead to RefreshUI,
 * which works out the price, decides whether the button offers the advert and hands the look to
 * ShowLook. A press follows the IsAdButton flag left by the last redraw, so the player gets the
 * offer that was on show. Both ways of buying end in IncreasePower and then AnnouncePurchase,
 * whose shared notification brings about the next redraw.
 */
#include "game/economy/incremental_button.h"

#include <algorithm>
#include <limits>

#include "engine/render/particle_system.h"
#include "engine/services/services.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/audio/audio_manager.h"
#include "game/economy/incremental_glow.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/screen_text_animation.h"
#include "game/persistence/storage.h"
#include "game/util/const.h"
#include "game/util/math_utils.h"

namespace game {
namespace {

// Maps the type to its stored level. Callers must handle null, which any other value yields: level
// and price then read as 0 and a purchase raises nothing.
IntProperty* LevelProperty(IncrementalButtonType type) {
  switch (type) {
    case IncrementalButtonType::PowerIncremental:
      return &Storage::IncrementalPower_1;
    case IncrementalButtonType::MoneyMultiplier:
      return &Storage::IncrementalMoney;
  }
  return nullptr;
}

// The game manager's answer takes precedence; the network service is asked directly in a scene
// that has no manager.
bool HasInternetConnection() {
  if (const GMgr* manager = GMgr::Instance()) return manager->HasInternetConnection();
  return engine::Services::Network().IsReachable();
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* gob = object.Get()) gob->SetActive(active);
}

void SetPlaying(const engine::Ref<IncrementalGlow>& glow, bool playing) {
  IncrementalGlow* effect = glow.Get();
  if (!effect) return;
  if (playing) effect->Play();
  else effect->Stop();
}

}  // namespace

void IncrementalButton::Awake() {
  GMgr::AfterLevelLoad.Remove(this, &IncrementalButton::OnAfterLevelLoaded);
  GMgr::AfterLevelLoad.Add(this, &IncrementalButton::OnAfterLevelLoaded);
  Storage::OnCurrencyMainChanged.Add(this, &IncrementalButton::OnAnyUpgradeBought);
  OnAnyUpgradeBoughtEv.Remove(this, &IncrementalButton::OnAnyUpgradeBought);
  OnAnyUpgradeBoughtEv.Add(this, &IncrementalButton::OnAnyUpgradeBought);
}

// Right from its first frame, also in a scene where no level load follows.
void IncrementalButton::Start() { RefreshUI(); }

// The notifications are static and outlive this button, so a handler left behind would be called
// on a destroyed object.
void IncrementalButton::OnDestroy() {
  GMgr::AfterLevelLoad.Remove(this, &IncrementalButton::OnAfterLevelLoaded);
  Storage::OnCurrencyMainChanged.Remove(this, &IncrementalButton::OnAnyUpgradeBought);
  OnAnyUpgradeBoughtEv.Remove(this, &IncrementalButton::OnAnyUpgradeBought);
}

// [SECTION] the upgrade

int32_t IncrementalButton::GetPowerLevel() const {
  const IntProperty* level = LevelProperty(buttonType);
  return level ? level->Get() : 0;
}

int32_t IncrementalButton::PriceAt(IncrementalButtonType type, int32_t level) {
  if (!LevelProperty(type)) return 0;
  // A level below 0 can only come from an edited store; it is priced as the first step.
  const int64_t steps = std::max<int64_t>(level, 0) + 1;
  // The rows ascend by FromLevel, so searching from the back finds the highest one already
  // reached. Power at level 9 takes the row from 1 and costs 130 × 10 = 1300; at level 10 it takes
  // the row from 10 and costs 200 × 11 = 2200. A negative level matches no row and falls back to
  // the first.
  const auto step = std::find_if(kPriceSteps.rbegin(), kPriceSteps.rend(),
                                 [level](const PriceStep& s) { return level >= s.FromLevel; });
  const PriceStep& row = step != kPriceSteps.rend() ? *step : kPriceSteps.front();
  const int64_t base = type == IncrementalButtonType::PowerIncremental ? row.PowerBase : row.MoneyBase;
  // The product is formed in 64 bits, where the largest level times the largest base still fits,
  // and is capped before it is narrowed.
  return static_cast<int32_t>(std::min<int64_t>(base * steps, std::numeric_limits<int32_t>::max()));
}

int32_t IncrementalButton::GetPowerCost() const { return PriceAt(buttonType, GetPowerLevel()); }

bool IncrementalButton::CanBuyUpgrade() const { return Storage::CurrencyMain() >= GetPowerCost(); }

void IncrementalButton::IncreasePower() {
  if (IntProperty* level = LevelProperty(buttonType)) level->Increase(1);
  if (AudioManager* audio = AudioManager::Instance())
    audio->Play(FxType::INCREMENTAL_BUY, FxPlayMode::FRAME, kSoundVolume, 1.0f);
}

std::string IncrementalButton::AdPlacement() const {
  return std::string(kPlacementPrefix) + std::string(IncrementalButtonTypeName(buttonType));
}

// [SECTION] the press

void IncrementalButton::OnButtonClicked() {
  if (IsAdButton) {
    BuyWithAdvert();
    return;
  }
  if (!CanBuyUpgrade()) {
    ScreenTextAnimation::Animate("Not enough money!", kMessageX, kNotEnoughMoneyY);
    if (AudioManager* audio = AudioManager::Instance())
      audio->Play(FxType::INCREMENTAL_PURCHASE_FAIL, FxPlayMode::FRAME, kSoundVolume, 1.0f);
    return;
  }
  // The balance notification redraws both buttons before the level moves on.
  Storage::SetCurrencyMain(Storage::CurrencyMain() - GetPowerCost());
  // The cost was read at the old level, so the level may rise only after the payment. With 200
  // coins and power at level 0, 70 is paid and 130 remain; the next step costs 130 × 2 = 260, so
  // the following redraw finds the coins short.
  IncreasePower();
  AnnouncePurchase();
}

void IncrementalButton::BuyWithAdvert() {
  engine::PublisherSdk& sdk = engine::Services::Publisher();
  if (!sdk.IsRewardedAdReady()) {
    ScreenTextAnimation::Animate(
        HasInternetConnection() ? "Ad is loading. Please wait..." : "There is no internet connection!", kMessageX,
        kAdMessageY);
    return;
  }
  // The advert may end after this menu has gone.
  engine::Ref<IncrementalButton> self = this;
  sdk.ShowRewarded(
      AdPlacement(),
      [self] {
        IncrementalButton* button = self.Get();
        if (!button) return;
        // Set before AnnouncePurchase, because the redraw it triggers reads this flag; set later,
        // the button could offer the advert again on the same level. No coins are taken on this
        // path.
        button->AdWatchedOnThisLevel = true;
        button->IncreasePower();
        button->AnnouncePurchase();
      },
      {});
}

void IncrementalButton::AnnouncePurchase() {
  if (engine::ParticleSystem* sparks = buyPS.Get()) sparks->Emit(kBuyParticles);
  OnUpgradeBought.Invoke();
  // Reaches this button too through its own subscription, which is how it shows the new level and
  // price.
  OnAnyUpgradeBoughtEv.Invoke();
}

// [SECTION] the view

void IncrementalButton::OnAfterLevelLoaded() {
  // Must be cleared before the redraw, which uses it to decide on the advert offer.
  AdWatchedOnThisLevel = false;
  RefreshUI();
}

void IncrementalButton::OnAnyUpgradeBought() { RefreshUI(); }

void IncrementalButton::RefreshUI() {
  const int32_t level = GetPowerLevel();
  if (engine::UiText* price = priceText.Get()) price->Text = MathUtils::GetStringNumber(GetPowerCost());
  // The label counts from 1 while the store counts from 0; widening first keeps the addition from
  // overflowing at the highest level.
  if (engine::UiText* label = levelText.Get()) label->Text = "LEVEL " + std::to_string(int64_t{level} + 1);
  const bool affordable = CanBuyUpgrade();
  // ShowLook reads this flag, so it has to be settled first. Short of coins with the advert
  // already used, it is false and the button turns grey.
  IsAdButton = !AdWatchedOnThisLevel && !affordable;
  ShowLook(affordable);
}

void IncrementalButton::ShowLook(bool affordable) {
  if (engine::UiImage* image = bg.Get()) {
    const constants::Sprites& sprites = Const::Sprites();
    (IsAdButton ? sprites.buttonAd : affordable ? sprites.buttonBlueSky : sprites.buttonGrey).ApplyTo(*image);
  }
  SetActive(adMaskGlow, IsAdButton);
  SetActive(adWrapper, IsAdButton);
  SetActive(moneyWrapper, !IsAdButton);
  SetPlaying(adGlowPS, IsAdButton);
  SetPlaying(glowPS, !IsAdButton && affordable);
}

}  // namespace game
