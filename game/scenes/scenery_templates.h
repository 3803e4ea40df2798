#pragma once
// SceneryTemplates: the background of every theme and the bonus levels', built in code from
// the themes file, and the scene's ThemeChanger with its list of them.
//   "ThemeChanger"        the theme changer, its themes and LevelsPerTheme set
//   "BG" + theme name     one background per theme ("BGLagoon", ...)
//   "BGBonus"             the bonus levels' background
// A background is one object with a ResizableBG, a SkyBackdrop and its pieces: the grounds
// under the board, the borders along its sides and far edge, the trim along its near edge,
// the finish line with a pole and a pennant at each far corner, the land with the props beyond
// the far edge (TopBG) and beside the board (LeftBG, RightBG), and the props that move. Every
// piece is one mesh tinted through its vertices and drawn with one matte material shared by
// the whole background, so a background costs a draw per piece.

#include <string>

#include "engine/core/templates.h"
#include "game/camera/themes_file.h"

namespace game {

class SceneryTemplates {
 public:
  static constexpr const char* kThemeChanger = "ThemeChanger";
  static constexpr const char* kBonusBackground = "BGBonus";

  static std::string BackgroundName(const ThemeLook& theme) { return "BG" + theme.Name; }

  static void Register(engine::Templates& templates, const Themes& themes);
};

}  // namespace game
