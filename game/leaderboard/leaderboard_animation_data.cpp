#include "game/leaderboard/leaderboard_animation_data.h"

#include <cmath>

namespace game {

// nearbyint rounds in the default mode, to nearest with halves to even.
int32_t LeaderboardAnimationData::WaitingTimeInMilliSeconds() const {
  return static_cast<int32_t>(std::nearbyint(waitingTime * 1000.0f));
}

}  // namespace game
