#pragma once
// LeaderboardBackgroundColors: the two colours of a leaderboard row, its background and the
// box behind its rank. Made by LeaderboardRankData for a rank; transparent when no entry of
// its table covers the rank.

#include "engine/core/color.h"

namespace game {

struct LeaderboardBackgroundColors {
  engine::Color backgroundColor = engine::Color::Clear;
  engine::Color rankBackgroundColor = engine::Color::Clear;

  LeaderboardBackgroundColors() = default;
  LeaderboardBackgroundColors(engine::Color background, engine::Color rankBackground)
      : backgroundColor(background), rankBackgroundColor(rankBackground) {}

  bool operator==(const LeaderboardBackgroundColors&) const = default;
};

}  // namespace game
