#pragma once
// LeaderboardRankColorData: one entry of the rank colour table, the colours of the rows whose
// rank its ranges cover, for the other players and for the player's own row.

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "game/leaderboard/leaderboard_rank_range.h"

namespace game {

struct LeaderboardRankColorData {
  std::vector<LeaderboardRankRange> rankRanges;
  engine::Color backgroundColor = engine::Color::Clear;
  engine::Color rankBackgroundColor = engine::Color::Clear;
  engine::Color playerBackgroundColor = engine::Color::Clear;
  engine::Color playerRankBackgroundColor = engine::Color::Clear;

  bool IsRankInRange(int32_t rank) const { return LeaderboardRankRange::AnyContains(rankRanges, rank); }
};

}  // namespace game
