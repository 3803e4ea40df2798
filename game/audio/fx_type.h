#pragma once
// FxType: every sound effect the game can ask for. A value's name is also its clip's file name
// in "Sounds/FX/" (SPLASH plays Sounds/FX/SPLASH.wav). FxPlayMode: how repeats are held back.

#include <cstdint>
#include <string_view>

namespace game {

enum class FxType : int32_t {
  NONE = 0,
  DOUBLE_COINS = 1,
  FAIL = 2,
  MONEY_COUNTER = 3,
  PROGRESS_TICK = 4,
  SHOP_TICK = 5,
  SHOP_WIN = 6,
  SKIN_UNLOCK_LEVELCOMPLETED = 7,
  WHOOSH = 8,
  WIN = 9,
  GIFT_PROGRESS_COMPLETE = 10,
  CHEST_OPEN = 11,
  CHEST_OPEN_BIGPRIZE = 12,
  OPEN_CHEST_DIALOG = 13,
  COLLECT_COIN = 14,
  BOMB_MISSILE = 15,
  BOMB_HIT = 16,
  MONEY_COUNTER_SHORT = 17,
  BUILDER_COLLECT_COIN = 18,
  BUILDER_BUILD_BUILDING = 19,
  SPLASH = 20,
  BLOCK_DESTROY = 21,
  MERGE = 22,
  BoxDestroy = 23,
  INCREMENTAL_PURCHASE_FAIL = 24,
  INCREMENTAL_BUY = 25,
  UNLOCK_FEATURE = 26,
};

inline constexpr int32_t kFxTypeCount = 27;

// The value's own name ("SPLASH"); empty for a value outside the list.
std::string_view FxTypeName(FxType type);

enum class FxPlayMode : int32_t {
  // Dropped while the effect's last accepted request is younger than its clip.
  SINGLE = 0,
  // At most one request per effect per frame.
  FRAME = 1,
};

}  // namespace game
