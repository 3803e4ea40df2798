#pragma once
// Screen: the size in pixels of the screen the game draws to, as the game's helpers have
// always read it. It is engine::Screen under the game's own name, so there is one size for
// everyone: the platform reports it there (at start and whenever the target changes), and
// SetSize reports a size the same way for code that runs without a platform (tests).

#include "engine/render/camera.h"

namespace game {

class Screen {
 public:
  static constexpr int kDefaultWidth = engine::Camera::kDefaultPixelWidth;
  static constexpr int kDefaultHeight = engine::Camera::kDefaultPixelHeight;

  static int Width();
  static int Height();
  static void SetSize(int width, int height);
};

}  // namespace game
