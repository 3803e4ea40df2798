#include "game/economy/money_counter_ui.h"

#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/gameflow/g_mgr.h"
#include "game/persistence/saturating_add.h"
#include "game/persistence/storage.h"
#include "game/util/math_utils.h"

namespace game {

// Small amounts come from MathUtils' table, so a label counting up makes no new texts; an
// amount beyond 32 bits is written out in full rather than wrapped round to a negative one.
std::string MoneyCounterUI::CounterText(int64_t amount) {
  if (amount >= std::numeric_limits<int32_t>::min() && amount <= std::numeric_limits<int32_t>::max())
    return MathUtils::GetStringNumber(static_cast<int32_t>(amount));
  return std::to_string(amount);
}

void MoneyCounterUI::Awake() {
  _countText = GetGameObject().GetComponent<engine::UiText>();
  GMgr::MoneyEarnedChangedEvent.Add(this, &MoneyCounterUI::UpdateCounter);
  Storage::OnCurrencyMainChanged.Add(this, &MoneyCounterUI::UpdateCurrency);
  GMgr::OnLevelLoaded.Add(this, &MoneyCounterUI::OnLevelLoaded);
}

void MoneyCounterUI::Start() { UpdateCurrency(); }

void MoneyCounterUI::OnDestroy() {
  GMgr::MoneyEarnedChangedEvent.Remove(this, &MoneyCounterUI::UpdateCounter);
  Storage::OnCurrencyMainChanged.Remove(this, &MoneyCounterUI::UpdateCurrency);
  GMgr::OnLevelLoaded.Remove(this, &MoneyCounterUI::OnLevelLoaded);
}

void MoneyCounterUI::UpdateCounter() {
  engine::UiText* label = _countText.Get();
  if (!label) return;
  label->Text = CounterText(SaturatingAdd(GMgr::MoneyEarnedThisRound(), MoneyOnRoundStart));
}

void MoneyCounterUI::UpdateCurrency() {
  MoneyOnRoundStart = Storage::CurrencyMain();
  UpdateCounter();
}

void MoneyCounterUI::OnLevelLoaded() { UpdateCurrency(); }

}  // namespace game
