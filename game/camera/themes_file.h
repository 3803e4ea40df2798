#pragma once
// ThemesFile: the background themes (content/themes.json) — how many levels each theme lasts
// (LevelsPerTheme), the themes in the order the levels go through them, and the bonus levels'
// background. Each names the scenery it is built as and gives its colours: the sky, the land,
// the grounds under the board, the borders, the finish line, and the props. The reasoning
// behind them is in assets/content/README.md.
//
// Anything wrong with the file is a ContentError naming the field.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"

namespace game {

// The sceneries the game knows how to build (game/scenes/scenery_templates.*).
enum class SceneryKind { Lagoon, Meadow, Desert, Glacier, Party };

struct ThemeLook {
  SceneryKind Kind = SceneryKind::Lagoon;
  std::string Name;
  // The camera's backdrop, seen wherever the land ends: top and bottom of the screen.
  engine::Color SkyTop;
  engine::Color SkyBottom;
  engine::Color Land;
  // The sides of the land where it ends.
  engine::Color Cliff;
  // Under the board, showing between its tiles: the player's rows and the enemy's.
  engine::Color PlayerGround;
  engine::Color EnemyGround;
  engine::Color Border;
  engine::Color Finish;
  // The props: leaves and other greenery, wood, stone and one bright colour.
  engine::Color Foliage;
  engine::Color Bark;
  engine::Color Rock;
  engine::Color Accent;
};

struct Themes {
  int32_t LevelsPerTheme = 0;
  std::vector<ThemeLook> Backgrounds;
  ThemeLook Bonus;
  // Hue turns per second of the bonus background's rainbow borders.
  float BonusRainbowSpeed = 0.0f;
};

class ThemesFile {
 public:
  static constexpr const char* kContentFile = "content/themes.json";
  // Throws ContentError.
  static Themes Load(const std::string& relativePath = kContentFile);
};

}  // namespace game
