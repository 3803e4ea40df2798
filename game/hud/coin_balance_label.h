#pragma once
// CoinBalanceLabel: the HUD's coin balance as plain digits of the stored balance, redrawn on
// every change of it and at every level load. It stands in for the economy's MoneyCounterUI
// (which also adds the coins earned in the level) until that lands, and goes then.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class UiText;
}

namespace game {

class CoinBalanceLabel final : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void UpdateCurrency();

 private:
  engine::Ref<engine::UiText> _countText;
};

}  // namespace game
