#pragma once
// MedalImage: the medal of a top rank, drawn in code: a metal disc with a bevelled rim lit
// from the top left, hung from two ribbon tails that show below it. The rank text is written
// over it, so its face is kept plain and mid-toned for a white label with an outline.

#include <memory>

#include "engine/core/color.h"
#include "engine/render/texture.h"

namespace game {

class MedalImage {
 public:
  MedalImage() = delete;

  static constexpr int kDefaultSize = 128;

  // A square RGBA texture `size` pixels wide, see-through around the medal.
  static std::shared_ptr<const engine::Texture> Make(engine::Color metal, engine::Color ribbon,
                                                     int size = kDefaultSize);
};

}  // namespace game
