#pragma once
// CamerasFile: the authored camera framing (content/cameras.json). For the game camera and the
// start menu's camera: the tilt, the lens and, per screen class, one position per board width
// (entry Width - 4; only y and z are read, x follows the board), in board space. The three
// scale factors of AspectRatioScaler, per screen class. And the developers' board view: how
// far above the board it hovers and how it zooms. The reasoning behind the numbers is in
// assets/content/README.md.
//
// Anything wrong with the file is a ContentError naming the field.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/camera/screen_class.h"

namespace game {

// Boards are this wide at the least; entry 0 of a table is for them.
inline constexpr int kNarrowestBoard = 4;

struct CameraTables {
  // Degrees down from level.
  float Pitch = 58.0f;
  // Vertical, degrees.
  float FieldOfView = 60.0f;
  std::vector<glm::vec3> RatiosNormal;
  std::vector<glm::vec3> RatiosTablet;
  std::vector<glm::vec3> RatiosTall;

  const std::vector<glm::vec3>& For(ScreenClass screenClass) const;
};

struct AspectRatioScales {
  float RATIO_NORMAL = 1.0f;
  float RATIO_TABLETS = 1.0f;
  float RATIO_TALL = 1.0f;
};

struct BoardViewContent {
  // Looking straight down from this far above the middle of the board.
  glm::vec3 Offset{0.0f, 80.0f, 0.0f};
  float SmoothTime = 0.5f;
  float MinZoom = 40.0f;
  float MaxZoom = 10.0f;
  float ZoomLimit = 50.0f;
};

struct CameraContent {
  CameraTables Game;
  CameraTables Menu;
  AspectRatioScales Scales;
  BoardViewContent BoardView;
};

class CamerasFile {
 public:
  static constexpr const char* kContentFile = "content/cameras.json";
  // Throws ContentError.
  static CameraContent Load(const std::string& relativePath = kContentFile);
};

}  // namespace game
