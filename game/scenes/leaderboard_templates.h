#pragma once
// LeaderboardTemplates: the animated leaderboard, ready for the level completed dialog to
// place in its own canvas:
//   "LeaderboardLayoutView"  the panel: a window of rows and the view that plays the show
//   "LeaderboardPlayerSlot"  one row: rank box (with a medal for the top three), flag, name,
//                            and on the player's row its score, an outline and the glow and
//                            sparkles that celebrate the new rank
// Sizes are reference units of the 1080 x 1920 canvas: a row is 800 x 118, its texts 48 to 52
// units, so a 540-wide phone still shows them 24 pixels tall; the panel, 880 wide with the
// player's row enlarged, stays inside the 940 units a 9:21 phone leaves across. The window
// shows one row fewer than the view builds: the last row waits below it, the first to be
// recycled to the top.

#include "engine/core/templates.h"
#include "game/leaderboard/leaderboard_file.h"

namespace game {

class LeaderboardTemplates {
 public:
  static constexpr const char* kLayoutView = "LeaderboardLayoutView";
  static constexpr const char* kPlayerSlot = "LeaderboardPlayerSlot";
  static constexpr float kRowWidth = 800.0f;
  static constexpr float kRowHeight = 118.0f;
  static constexpr float kPadding = 30.0f;
  static constexpr float kPanelWidth = 880.0f;

  // Reads content/leaderboard.json (throws ContentError when it cannot be used).
  static void Register(engine::Templates& templates);
  static void Register(engine::Templates& templates, const LeaderboardContent& content);

  // The panel's size for the content's row count and gap: the window and its padding.
  static float WindowHeight(const LeaderboardData& data);
};

}  // namespace game
