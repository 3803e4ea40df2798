#pragma once
// LeaderboardAnimationData: the timing of one leaderboard show, in seconds — the player's row
// growing before the climb and shrinking after it, the time budget of the climb and the
// pause on the new rank.

#include <cstdint>

namespace game {

struct LeaderboardAnimationData {
  float playerUpScaleDuration = 0.2f;
  float playerUpScaleFactor = 1.1f;
  float playerDownScaleDuration = 0.4f;
  float duration = 4.0f;
  float waitingTime = 2.5f;

  // waitingTime in whole milliseconds, halves to the even neighbour.
  int32_t WaitingTimeInMilliSeconds() const;
};

}  // namespace game
