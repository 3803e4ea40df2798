#pragma once
// LevelGenerator: makes every level past the authored list — a board size, the player's
// rows and a handful of obstacles at random places. It seeds the shared random source with
// the level number, so a level number always gives the same board (also after a restart),
// and reseeds it from the clock afterwards so the rest of the game stays unpredictable. A run
// with a seed of its own (--seed, a replay) reseeds from that seed and the level number
// instead, so that the run repeats.
//
// The order of the random draws is part of the contract: changing it changes every
// generated level a player has ever seen.
//   1. width roll [0, 100)     2. height roll [0, 100)     3. extra player row [0, 4) == 0
//   4. obstacle target [0, 8), then kinds [1, 5) until the target is met,
//      then extra boxes [0, 4) when the list holds a box
//   5. per obstacle in list order: x [0, Width), then y [2 or 1, PlayerAllowedHeight)

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/levels/level.h"
#include "game/levels/obstacle_type.h"

namespace game {

class LevelGenerator {
 public:
  using ObstacleType = game::ObstacleType;
  // The clock used for the reseed, in 100-nanosecond ticks.
  using TickSource = std::function<int64_t()>;

  // Caps on the obstacles drawn in the main loop, by kind.
  struct ObstacleCaps {
    int Stones = 2;
    int WoodenBoxes = 5;  // the extra boxes may go beyond it
    int PlusCubes = 4;
    int Multipliers = 3;
    bool operator==(const ObstacleCaps&) const = default;
  };

  // Copied for each generated level: its chance factors and forced enemy kind carry over.
  Level LevelTemplate;
  // How much harder a point of difficulty makes each generated level than the one before, in
  // tenths of a life of a row's budget (the waves add it; 0: no harder than the last authored).
  int LifeTenthsPerDifficultyPerLevel = 0;
  // The level made last; replaced by the next one.
  std::shared_ptr<Level> SpawnedLevel;

  std::shared_ptr<Level> CreateRandomLevel(int levelTotal);

  int GetRandomWidth() const;
  int GetRandomHeight() const;
  // gridHeight / 2 + gridHeight % 2, plus one row in one case of four.
  int GetPlayerAllowedHeight(int gridHeight) const;
  std::vector<ObstacleType> RandomizeObstacles() const;

  // The tables behind GetRandomWidth and GetRandomHeight, for a roll in [0, 100).
  static int WidthForRoll(int roll);
  static int HeightForRoll(int roll);

  const ObstacleCaps& Caps() const { return caps_; }
  void SetCaps(const ObstacleCaps& caps) { caps_ = caps; }

  // Tests pin the reseed with their own clock; an empty source means the system clock.
  void SetTickSource(TickSource source) { tickSource_ = std::move(source); }
  // The system clock in 100-nanosecond ticks since 1970.
  static int64_t ClockTicks();
  // The run's seed: set, the reseed after a level comes from it and the level number.
  void SetRunSeed(std::optional<uint32_t> seed) { runSeed_ = seed; }
  // The reseed of a seeded run after building levelTotal.
  static int32_t SeededReseed(uint32_t runSeed, int levelTotal);

 private:
  int CapOf(ObstacleType type) const;

  ObstacleCaps caps_;
  TickSource tickSource_;
  std::optional<uint32_t> runSeed_;
};

}  // namespace game
