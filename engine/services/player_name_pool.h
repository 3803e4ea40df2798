#pragma once
// PlayerNamePool: the made-up players of a leaderboard — gamer names and the ISO 3166-1
// alpha-2 codes of the flags beside them. Picks are uniform draws from the engine's one
// random source, so a seeded run fills the board the same way every time.

#include <span>
#include <string>
#include <string_view>

namespace engine {

class PlayerNamePool {
 public:
  static std::string RandomName();
  static std::string RandomFlagId();

  static std::span<const std::string_view> Names();
  static std::span<const std::string_view> FlagIds();
};

}  // namespace engine
