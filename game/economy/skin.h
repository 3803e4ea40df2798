#pragma once
// Skin: for one kind of cosmetic item, which of its skins the player has unlocked and which
// one is selected, both kept in the profile, and a draw of a random locked skin to unlock.
// It is the model a skin shop would stand on; nothing in the game makes one yet.
//
// Keys: skin n of a kind is unlocked under "skin_unlocked_" + the kind's name + n
// ("skin_unlocked_PLAYER_HELMET7"); the selected number under "skin_selected_" + the name.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/notification.h"
#include "game/persistence/dynamic_bool_property.h"
#include "game/persistence/int_property.h"

namespace game {

enum class SkinType : int32_t {
  PLAYER_HELMET = 0,
};

// The declared name ("PLAYER_HELMET"); empty for a value without one.
std::string_view EnumName(SkinType type);

class Skin {
 public:
  static constexpr int32_t SKIN_COUNT = 15;
  // Coin prices of a normal and of an epic skin, for the shop that will sell them.
  static constexpr int32_t SKIN_COST_NORMAL = 1000;
  static constexpr int32_t SKIN_COST_EPIC = 2500;

  // A drawn skin: its number and the kind it belongs to. The Skin is not owned; the result is
  // meant to be used at once, while the Skin that drew it is still there.
  struct SkinResult {
    int32_t id = 0;
    Skin* skin = nullptr;
  };

  explicit Skin(SkinType type);
  Skin(const Skin&) = delete;
  Skin& operator=(const Skin&) = delete;

  SkinType Type;
  DynamicBoolProperty<int32_t> Unlocked;

  int32_t Selected() const { return selected_.Get(); }
  // Stores the number, then tells the subscribers, even when the number did not change.
  void SetSelected(int32_t id);
  engine::Notification<> OnSelectedSkinChanged;

  // One of the skins still locked, drawn uniformly; none when every skin is unlocked.
  std::optional<SkinResult> GetRandomSkinToUnlock();
  // One of ids, drawn uniformly with the game's random source; none (and a log line) for an
  // empty list, which has nothing to draw.
  std::optional<SkinResult> RollSkin(const std::vector<int32_t>& ids);

 private:
  IntProperty selected_;
};

}  // namespace game
