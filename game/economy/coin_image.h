#pragma once
// CoinImage: the gold coin the coin bursts fly, drawn in code: a bevelled rim lit from the top
// left, an engraved groove, a warm face with a raised star and a soft highlight, smooth at the
// edge (every pixel is sampled 4 x 4 times). Made once when the game's templates are
// registered and shared by every template that shows it.

#include <memory>

#include "engine/render/texture.h"

namespace game {

class CoinImage {
 public:
  CoinImage() = delete;

  static constexpr int kDefaultSize = 128;

  // A square RGBA texture `size` pixels wide; outside the coin it is see-through.
  static std::shared_ptr<const engine::Texture> Make(int size = kDefaultSize);
};

}  // namespace game
