#pragma once
// LeaderboardRankData: how ranks work. A new player starts at playerStartRank, which is also
// the rank a total score of 0 stands for; maxScore stands for rank 1, and scores between map
// linearly. Each won level climbs between minRankStep and maxRankStep ranks (see
// LeaderboardLayoutView::GetRankEarned). colorDatas colours the rows by rank.

#include <cstdint>
#include <vector>

#include "game/leaderboard/leaderboard_background_colors.h"
#include "game/leaderboard/leaderboard_rank_color_data.h"

namespace game {

struct LeaderboardRankData {
  int32_t playerStartRank = 1000;
  int32_t minRankStep = 1;
  int32_t maxRankStep = 50;
  int32_t maxScore = 10000;
  std::vector<LeaderboardRankColorData> colorDatas;

  // The colours of the first entry covering the rank, the player's pair when `player`;
  // transparent when none covers it.
  LeaderboardBackgroundColors GetBackgroundColorsByRank(int32_t rank, bool player) const;
};

}  // namespace game
