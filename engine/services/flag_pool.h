#pragma once
// FlagPool: the flag images of the made-up leaderboard players, one per country code that
// PlayerNamePool hands out, drawn in code (FlagDesigns, FlagPainter) the first time each is
// asked for and kept for the life of the pool. The template that shows the flags owns one
// pool and shares it between its copies.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/texture.h"

namespace engine {

class FlagPool {
 public:
  // Texture size in pixels: a 3:2 flag, sharp at a row's 84 x 56 reference units on a large
  // phone.
  static constexpr int kWidth = 96;
  static constexpr int kHeight = 64;

  // The flag of a code; none (and one log line) for a code without a design.
  std::shared_ptr<const Texture> Flag(std::string_view id);
  // The flag of a code the publisher SDK draws (RandomFlagId, from the engine's one random
  // source, so a seeded run shows the same flags).
  std::shared_ptr<const Texture> RandomFlag();

  size_t DrawnCount() const { return drawn_.size(); }

 private:
  std::map<std::string, std::shared_ptr<const Texture>, std::less<>> drawn_;
};

}  // namespace engine
