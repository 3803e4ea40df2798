#pragma once
// IncrementalButton: one of the start menu's two upgrade buttons. It shows the price and the
// level of its upgrade's next step and sells that step for coins; when the player cannot
// afford it, once per level, it offers the step for watching a rewarded advert instead.
//
// Its look follows the balance: blue with a breathing glow while the coins suffice, gold
// with the advert's glow while it offers the advert, grey once the level's advert has been
// used and the coins are short (a press then says "Not enough money!"). It redraws after
// every level load, every change of the balance and every purchase of either button.
//
// The next step costs base × (L + 1), L being the stored level and base taken from the table
// below at that same L; the price is a 32-bit integer, held at its top rather than wrapped.
//
//   L           0    1..9   10..14   15..19   20 and more
//   power      70     130      200      260      390
//   money      60     110      180      240      350

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/notification.h"
#include "engine/core/ref.h"
#include "game/economy/incremental_button_type.h"

namespace engine {
class ParticleSystem;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class IncrementalGlow;

class IncrementalButton final : public engine::Component {
 public:
  // [SECTION] tuning
  struct PriceStep {
    int32_t FromLevel;
    int32_t PowerBase;
    int32_t MoneyBase;
  };
  static constexpr std::array<PriceStep, 5> kPriceSteps{{
      {0, 70, 60}, {1, 130, 110}, {10, 200, 180}, {15, 260, 240}, {20, 390, 350}}};
  static constexpr int32_t kBuyParticles = 30;
  static constexpr float kSoundVolume = 0.5f;
  static constexpr const char* kPlacementPrefix = "incremental_";
  // Where the floating messages appear, in fractions of the screen.
  static constexpr float kMessageX = 0.5f;
  static constexpr float kAdMessageY = 0.5f;
  static constexpr float kNotEnoughMoneyY = 0.35f;

  // [SECTION] scene fields; each view may be missing
  IncrementalButtonType buttonType = IncrementalButtonType::PowerIncremental;
  engine::Ref<engine::UiImage> bg;
  engine::Ref<engine::UiText> priceText;
  engine::Ref<engine::UiText> levelText;
  // Sparks a purchase emits; none in a scene that has no such effect (particles are drawn
  // with the world, under the UI, so the menu's buttons go without).
  engine::Ref<engine::ParticleSystem> buyPS;
  engine::Ref<IncrementalGlow> glowPS;
  engine::Ref<IncrementalGlow> adGlowPS;
  engine::Ref<engine::GameObject> adMaskGlow;
  // The price in coins, or the watch-an-advert offer: exactly one of them shows.
  engine::Ref<engine::GameObject> moneyWrapper;
  engine::Ref<engine::GameObject> adWrapper;
  // Raised after every purchase of this button; the scene adds its own listeners.
  engine::Notification<> OnUpgradeBought;

  // [SECTION] state
  // An advert bought a step on the current level.
  bool AdWatchedOnThisLevel = false;
  // The button offers the advert rather than the coin purchase.
  bool IsAdButton = false;
  // Raised after any button's purchase; every button redraws on it, and so do the merge cubes.
  static inline engine::Notification<> OnAnyUpgradeBoughtEv;

  // Subscribes to the level loads, the balance and every purchase, each once.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // [SECTION] the upgrade
  // The stored level of this button's upgrade (0 for a type other than the two).
  int32_t GetPowerLevel() const;
  int32_t GetPowerCost() const;
  // The price of the step after `level` for an upgrade type (0 for a type other than the two).
  static int32_t PriceAt(IncrementalButtonType type, int32_t level);
  bool CanBuyUpgrade() const;
  // One level more, with the purchase sound.
  void IncreasePower();
  // "incremental_" + the type's name.
  std::string AdPlacement() const;

  // [SECTION] the view
  void RefreshUI();
  // The press handler.
  void OnButtonClicked();
  void OnAfterLevelLoaded();
  void OnAnyUpgradeBought();

 private:
  void BuyWithAdvert();
  // What every purchase ends with: the burst, then this button's and everyone's notification.
  void AnnouncePurchase();
  void ShowLook(bool affordable);
};

}  // namespace game
