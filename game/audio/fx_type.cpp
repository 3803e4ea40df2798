/*
 * Looks up an effect's name by using its enum value as an index into a fixed table.
 */
#include "game/audio/fx_type.h"

#include <array>

namespace game {

std::string_view FxTypeName(FxType type) {
  // The order has to match the enum, as position alone ties a name to its value: SPLASH is 20 and
  // stands at index 20.
  static constexpr std::array<std::string_view, kFxTypeCount> kNames = {
      "NONE",          "DOUBLE_COINS",     "FAIL",
      "MONEY_COUNTER", "PROGRESS_TICK",    "SHOP_TICK",
      "SHOP_WIN",      "SKIN_UNLOCK_LEVELCOMPLETED", "WHOOSH",
      "WIN",           "GIFT_PROGRESS_COMPLETE",     "CHEST_OPEN",
      "CHEST_OPEN_BIGPRIZE", "OPEN_CHEST_DIALOG",    "COLLECT_COIN",
      "BOMB_MISSILE",  "BOMB_HIT",         "MONEY_COUNTER_SHORT",
      "BUILDER_COLLECT_COIN", "BUILDER_BUILD_BUILDING", "SPLASH",
      "BLOCK_DESTROY", "MERGE",            "BoxDestroy",
      "INCREMENTAL_PURCHASE_FAIL", "INCREMENTAL_BUY", "UNLOCK_FEATURE"};
  // A negative value turns into a huge index here, so the single upper bound check below rejects
  // it too.
  const auto index = static_cast<size_t>(type);
  return index < kNames.size() ? kNames[index] : std::string_view();
}

}  // namespace game
