#pragma once
// LevelsFile: reads the authored levels (content/levels.json) into a LevelsData and runs the
// authoring step on them, so the game starts with every grid, size and corner computed.
// The layouts, the obstacle characters and the design reasoning behind the 30 levels are
// described in assets/content/README-levels.md.
//
// Anything wrong with the file is a ContentError naming the field; the one exception is a
// layout character that stands for no obstacle, which becomes an empty cell with the error
// line "Obstacle not found!, setting to empty", as the authoring step has always done.

#include <array>
#include <string>
#include <string_view>

#include "game/levels/levels_data.h"

namespace game {

class LevelsFile {
 public:
  static constexpr const char* kContentFile = "content/levels.json";

  // The enemy cube templates a level may force in (ForceSpawnEnemyCube), by template name.
  static constexpr std::array<std::string_view, 7> kForcibleEnemyKinds{
      "EnemyCubeBomb", "EnemyCubeHorizontalBomb", "EnemyCubeVerticalBomb", "EnemyCubeGift",
      "EnemyCubeArmor", "EnemyCubeGolden", "EnemyCubeUnitGenerator"};

  // Board sizes the file may describe at all (the design ranges are narrower).
  static constexpr int kMaxWidth = 10;
  static constexpr int kMinHeight = 3;
  static constexpr int kMaxHeight = 20;

  // Throws ContentError; returns a LevelsData only when the whole file is good.
  static LevelsData Load(const std::string& relativePath = kContentFile);
};

}  // namespace game
