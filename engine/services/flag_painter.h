#pragma once
// FlagPainter: paints a FlagDesign into an opaque RGBA texture of its own. Pixels an edge
// crosses are sampled 4 x 4 times, so stripes, stars and discs stay smooth at row size.

#include <memory>

#include "engine/render/texture.h"
#include "engine/services/flag_design.h"

namespace engine {

class FlagPainter {
 public:
  FlagPainter() = delete;

  static std::shared_ptr<const Texture> Paint(const FlagDesign& design, int width, int height);
};

}  // namespace engine
