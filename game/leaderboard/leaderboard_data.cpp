/*
 * Searches the medal table in list order, so where ranges overlap the earlier entry wins.
 */
#include "game/leaderboard/leaderboard_data.h"

namespace game {

std::shared_ptr<const engine::Texture> LeaderboardData::GetMedalByRank(int32_t rank) const {
  for (const LeaderboardMedalData& medal : leaderboardMedalDatas)
    if (medal.IsInRange(rank)) return medal.MedalSprite();
  return nullptr;
}

}  // namespace game
