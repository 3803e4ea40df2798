/*
 * Keeps a text showing the stored coin balance: two notifications, balance changed and level
 * loaded, lead to the same redraw, and the first frame draws it once without waiting for either.
 */
#include "game/hud/coin_balance_label.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/gameflow/g_mgr.h"
#include "game/persistence/storage.h"

namespace game {

void CoinBalanceLabel::Awake() {
  _countText = GetGameObject().GetComponent<engine::UiText>();
  // Removing before adding keeps a single subscription even if this runs again.
  Storage::OnCurrencyMainChanged.Remove(this, &CoinBalanceLabel::UpdateCurrency);
  Storage::OnCurrencyMainChanged.Add(this, &CoinBalanceLabel::UpdateCurrency);
  GMgr::OnLevelLoaded.Remove(this, &CoinBalanceLabel::UpdateCurrency);
  GMgr::OnLevelLoaded.Add(this, &CoinBalanceLabel::UpdateCurrency);
}

void CoinBalanceLabel::Start() { UpdateCurrency(); }

// Undoes both bindings of Awake, so neither notification calls a destroyed label.
void CoinBalanceLabel::OnDestroy() {
  Storage::OnCurrencyMainChanged.Remove(this, &CoinBalanceLabel::UpdateCurrency);
  GMgr::OnLevelLoaded.Remove(this, &CoinBalanceLabel::UpdateCurrency);
}

void CoinBalanceLabel::UpdateCurrency() {
  if (engine::UiText* label = _countText.Get()) label->Text = std::to_string(Storage::CurrencyMain());
}

}  // namespace game
