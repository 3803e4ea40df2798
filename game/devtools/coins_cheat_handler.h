#pragma once
// CoinsCheatHandler: the coins widget of the debug panel. Its label reads "Coins " and the
// balance whenever it is shown; plus and minus move the balance by a million, never below 0.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_text.h"

namespace game {

class CoinsCheatHandler final : public engine::Component {
 public:
  static constexpr int64_t kStep = 1000000;

  engine::Ref<engine::UiText> CoinText;

  void OnEnable() override { Refresh(); }
  void OnPlusClicked();
  void OnLessClicked();

 private:
  void Refresh();
};

}  // namespace game
