#pragma once
// MoneyCounterUI: the coin balance label of the HUD. It shows the stored balance as it was at
// its last refresh plus the coins earned so far in the level, so the label climbs coin by coin
// during play while the store is only written when the level pays out. It refreshes on the
// game manager's MoneyEarnedChangedEvent (a coin earned, the earnings reset), on
// Storage::OnCurrencyMainChanged (a payout, a purchase) and on every level load.
//
// The label shows plain digits, without grouping: "155", "10000".

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class UiText;
}

namespace game {

class MoneyCounterUI final : public engine::Component {
 public:
  // The stored balance at the last refresh.
  int64_t MoneyOnRoundStart = 0;

  // Takes the label on its own object and subscribes to the three notifications.
  void Awake() override;
  // Reads the stored balance at once, so the label is right from its first frame even where
  // no level load follows.
  void Start() override;
  void OnDestroy() override;

  // [SECTION] notification handlers
  // The label := earnings of the level + MoneyOnRoundStart.
  void UpdateCounter();
  // The digits the counter shows for an amount.
  static std::string CounterText(int64_t amount);
  // MoneyOnRoundStart := the stored balance, then UpdateCounter().
  void UpdateCurrency();
  void OnLevelLoaded();

 private:
  engine::Ref<engine::UiText> _countText;
};

}  // namespace game
