#pragma once
// LeaderboardRankRange: one (x, y) pair of a leaderboard table, covering the ranks above x up
// to y: (0, 3) is ranks 1, 2 and 3. A rank is in a list of ranges when any pair covers it.

#include <cstdint>
#include <span>

namespace game {

struct LeaderboardRankRange {
  int32_t x = 0;
  int32_t y = 0;

  bool Contains(int32_t rank) const { return x < rank && rank <= y; }

  static bool AnyContains(std::span<const LeaderboardRankRange> ranges, int32_t rank) {
    for (const LeaderboardRankRange& range : ranges)
      if (range.Contains(rank)) return true;
    return false;
  }
};

}  // namespace game
