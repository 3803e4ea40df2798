/*
 * Looks up a row's colours by a linear scan where the order of colorDatas is the priority: with
 * (0, 3) before (0, 10), rank 3 takes the first entry's.
 */
#include "game/leaderboard/leaderboard_rank_data.h"

namespace game {

LeaderboardBackgroundColors LeaderboardRankData::GetBackgroundColorsByRank(int32_t rank, bool player) const {
  for (const LeaderboardRankColorData& entry : colorDatas) {
    if (!entry.IsRankInRange(rank)) continue;
    if (player) return {entry.playerBackgroundColor, entry.playerRankBackgroundColor};
    return {entry.backgroundColor, entry.rankBackgroundColor};
  }
  return {};
}

}  // namespace game
