#pragma once
// LeaderboardMedalData: the medal shown on the rows whose rank its ranges cover (the top
// three, as shipped).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture.h"
#include "game/leaderboard/leaderboard_rank_range.h"

namespace game {

struct LeaderboardMedalData {
  std::vector<LeaderboardRankRange> ranges;
  std::shared_ptr<const engine::Texture> medalSprite;

  const std::shared_ptr<const engine::Texture>& MedalSprite() const { return medalSprite; }
  bool IsInRange(int32_t rank) const { return LeaderboardRankRange::AnyContains(ranges, rank); }
};

}  // namespace game
