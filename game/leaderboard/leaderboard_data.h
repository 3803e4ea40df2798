#pragma once
// LeaderboardData: the layout of the animated leaderboard — how many rows it builds (the
// player's included), at which row the player stands, the gap between rows — with the rank
// rules and the medal table.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture.h"
#include "game/leaderboard/leaderboard_medal_data.h"
#include "game/leaderboard/leaderboard_rank_data.h"

namespace game {

struct LeaderboardData {
  int32_t slotCount = 7;
  int32_t playerSlotIndex = 3;
  float margin = 10.0f;
  game::LeaderboardRankData LeaderboardRankData;
  std::vector<LeaderboardMedalData> leaderboardMedalDatas;

  // The medal of the first entry covering the rank; none when none does.
  std::shared_ptr<const engine::Texture> GetMedalByRank(int32_t rank) const;
};

}  // namespace game
