#pragma once
// LeaderboardFile: the authored leaderboard (content/leaderboard.json): LeaderboardData (the
// layout, the rank rules and colours, the medals) and LeaderboardAnimationData (the timing;
// a field left out keeps its default). The reasoning behind the shipped values is in
// assets/content/README.md.
//
// The reader refuses what the show cannot play: fewer than two rows, the player's row outside
// the list, a start rank below 1, a climb of less than one rank or a cap below the minimum,
// a maximum score of 0, a range (x, y) with x >= y or x < 0, negative times. Each is a
// ContentError naming the field.

#include <string>

#include "game/leaderboard/leaderboard_animation_data.h"
#include "game/leaderboard/leaderboard_data.h"

namespace game {

class ContentFile;

struct LeaderboardContent {
  LeaderboardData Data;
  LeaderboardAnimationData Animation;
};

class LeaderboardFile {
 public:
  static constexpr const char* kContentFile = "content/leaderboard.json";

  // Throws ContentError; the medals are drawn once here.
  static LeaderboardContent Load(const std::string& relativePath = kContentFile);
  static LeaderboardContent Read(const ContentFile& file);
};

}  // namespace game
