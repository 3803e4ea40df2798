/*
 * Reads and writes the coin balance through one private property, announcing each write.
 */
#include "game/persistence/storage.h"

namespace game {

int64_t Storage::CurrencyMain() { return currencyMain_.Value(); }

void Storage::SetCurrencyMain(int64_t value) {
  currencyMain_.SetValue(value);
  OnCurrencyMainChanged.Invoke();
}

}  // namespace game
