#pragma once
// Screen: the size in pixels of the screen the game draws to. The platform layer sets it
// (at start and whenever the window or device changes); game code reads it. Until it is set
// it is the default portrait size the engine's cameras and window start with.

#include "engine/render/camera.h"

namespace game {

class Screen {
 public:
  static constexpr int kDefaultWidth = engine::Camera::kDefaultPixelWidth;
  static constexpr int kDefaultHeight = engine::Camera::kDefaultPixelHeight;

  static int Width() { return width_; }
  static int Height() { return height_; }
  static void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  static inline int width_ = kDefaultWidth;
  static inline int height_ = kDefaultHeight;
};

}  // namespace game
