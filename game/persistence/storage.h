#pragma once
// Storage: the one catalogue of the player's profile. Every part of the game that reads or
// changes the profile goes through these static members, and no other code makes a
// property for these keys. The keys are the ones existing stores hold, mixed case and all:
// renaming one would silently reset that value for every player.
//
// Keys of the store written outside this catalogue, so that the whole set is in one place:
//   "PLAYER_SOUND_ENABLED"            integer, sound on when 1 (default 1)   audio manager
//   "ResolutionAlreadyTimedOut"       integer 1, only its presence matters  resolution step
//   "DeveloperModeForcedByUserKey"    integer 0 or 1 (default 0)            start, settings dialog
//   "LeaderboardPlayerRank"           integer (the board's starting rank)   leaderboard
//   "FeatureAlreadyShown"<feature>    integer 1 or 0 (default false)        new feature dialog
//   "skin_unlocked_"<type><number>    integer 1 or 0 (default false)        skins
//   "skin_selected_"<type>            integer (default 0)                   skins
//   "SavedTimerProperty_FinishTime_"<timer>  text, packed date (default tick 0)  saved timers
//   "SavedTimerProperty_Enabled_"<timer>     integer 1 or 0 (default false)      saved timers

#include <cstdint>
#include <string>

#include "engine/core/notification.h"
#include "game/persistence/bool_property.h"
#include "game/persistence/float_property.h"
#include "game/persistence/int_property.h"
#include "game/persistence/long_property.h"

namespace game {

class Storage {
 public:
  Storage() = delete;

  static inline BoolProperty SoundEnabled{"sound_enabled", true};
  static inline BoolProperty VibrationEnabled{"vibration_enabled", true};
  // Raised after every write of CurrencyMain, also when the value did not change.
  static inline engine::Notification<> OnCurrencyMainChanged;
  // Levels won so far, which is also the index of the level being played.
  static inline IntProperty LevelTotal{"level_total", 0};
  // Adaptive difficulty; the game manager keeps it in 0..25, the developer tools may not.
  static inline FloatProperty DifficultyLevel{"DifficultyLevel", 0.f};
  static inline IntProperty IncrementalPower_1{"IncrementalPower_1", 0};
  static inline IntProperty IncrementalMoney{"IncrementalMoney", 0};
  // The leaderboard score; its key is older than its name.
  static inline IntProperty TotalScore{"TotalCubesBroken", 0};
  static inline BoolProperty TutorialEnabled{"TutorialEnabled", true};
  static inline BoolProperty FirstLevelWin{"FirstLevelWin", true};

  // The player's coins. Stored unchanged: callers check affordability before they write.
  static int64_t CurrencyMain();
  // Stores, then raises OnCurrencyMainChanged, so a subscriber reads the new value.
  static void SetCurrencyMain(int64_t value);
  // The store key of the coins, for tools that watch the store (the soak's write log).
  static const std::string& CurrencyMainKey() { return currencyMain_.PropertyName(); }

 private:
  static inline LongProperty currencyMain_{"currency_main", 0};
};

}  // namespace game
