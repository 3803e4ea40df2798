#include "game/levels/level_generator.h"

#include <array>
#include <chrono>

#include "engine/core/random.h"

namespace game {
namespace {

using engine::Random;

// The seed after a generation: the clock's ticks cut to their low 32 bits.
int32_t ReseedValue(int64_t ticks) { return static_cast<int32_t>(static_cast<uint32_t>(ticks)); }

}  // namespace

std::shared_ptr<Level> LevelGenerator::CreateRandomLevel(int levelTotal) {
  SpawnedLevel.reset();
  Random::InitState(levelTotal);
  const int width = GetRandomWidth();
  const int height = GetRandomHeight();
  const int playerAllowedHeight = GetPlayerAllowedHeight(height);

  SpawnedLevel = std::make_shared<Level>(LevelTemplate);
  Level& level = *SpawnedLevel;
  level.Initialize(width, height, playerAllowedHeight);

  const std::vector<ObstacleType> obstacles = RandomizeObstacles();
  for (const ObstacleType type : obstacles) {
    const int x = Random::Range(0, width);
    // Stones and boxes stay out of the first player row, so the row right above the merge
    // cubes can always be filled and merged.
    const bool blocking = type == ObstacleType::Stone || type == ObstacleType::WoodenBox;
    const int y = Random::Range(blocking ? 2 : 1, playerAllowedHeight);
    level.AddObstacle(ToGridValue(type), x, y);
  }

  // Counted from the list, not the grid: a box that another obstacle covered still divides
  // the health of the boxes the board re-spawns.
  level.PlusObstacleCount = level.MultipliersCount = level.BoxObstacleCount = 0;
  for (const ObstacleType type : obstacles) {
    if (type == ObstacleType::Merge) ++level.PlusObstacleCount;
    if (type == ObstacleType::Multiplier) ++level.MultipliersCount;
    if (type == ObstacleType::WoodenBox) ++level.BoxObstacleCount;
  }

  if (runSeed_) Random::InitState(SeededReseed(*runSeed_, levelTotal));
  else Random::InitState(ReseedValue(tickSource_ ? tickSource_() : ClockTicks()));
  return SpawnedLevel;
}

int LevelGenerator::WidthForRoll(int roll) {
  if (roll < 12) return 4;
  if (roll < 68) return 5;
  if (roll < 90) return 6;
  return 7;
}

// Not in size order on purpose: the common board is ten rows tall and eight is the rarest.
int LevelGenerator::HeightForRoll(int roll) {
  if (roll < 12) return 7;
  if (roll < 68) return 10;
  if (roll < 90) return 9;
  return 8;
}

int LevelGenerator::GetRandomWidth() const { return WidthForRoll(Random::Range(0, 100)); }

int LevelGenerator::GetRandomHeight() const { return HeightForRoll(Random::Range(0, 100)); }

int LevelGenerator::GetPlayerAllowedHeight(int gridHeight) const {
  int rows = gridHeight / 2 + gridHeight % 2;
  if (Random::Range(0, 4) == 0) rows += 1;
  return rows;
}

std::vector<LevelGenerator::ObstacleType> LevelGenerator::RandomizeObstacles() const {
  std::vector<ObstacleType> obstacles;
  std::array<int, kObstacleTypeCount + 1> drawn{};  // by grid value
  const auto allCapsReached = [&] {
    for (int kind = 1; kind <= kObstacleTypeCount; ++kind)
      if (drawn[kind] < CapOf(static_cast<ObstacleType>(kind))) return false;
    return true;
  };

  const int target = Random::Range(0, 8);
  // Runs once even for a target of 0. It also stops when every kind is at its cap, which
  // the shipped caps never reach before the target; lower caps would otherwise loop forever.
  do {
    const int kind = Random::Range(1, kObstacleTypeCount + 1);
    if (drawn[kind] < CapOf(static_cast<ObstacleType>(kind))) {
      obstacles.push_back(static_cast<ObstacleType>(kind));
      ++drawn[kind];
    }
  } while (static_cast<int>(obstacles.size()) < target && !allCapsReached());

  if (drawn[ToGridValue(ObstacleType::WoodenBox)] > 0) {
    const int extra = Random::Range(0, 4);
    obstacles.insert(obstacles.end(), extra, ObstacleType::WoodenBox);
  }
  return obstacles;
}

int LevelGenerator::CapOf(ObstacleType type) const {
  switch (type) {
    case ObstacleType::Stone: return caps_.Stones;
    case ObstacleType::WoodenBox: return caps_.WoodenBoxes;
    case ObstacleType::Merge: return caps_.PlusCubes;
    case ObstacleType::Multiplier: return caps_.Multipliers;
  }
  return 0;
}

// splitmix64's finaliser over the seed and the level: neighbouring seeds and levels land far
// apart, and the result never repeats the seed the level itself was built with.
int32_t LevelGenerator::SeededReseed(uint32_t runSeed, int levelTotal) {
  uint64_t z = (uint64_t{runSeed} << 32 | static_cast<uint32_t>(levelTotal)) + 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  return static_cast<int32_t>(static_cast<uint32_t>(z));
}

int64_t LevelGenerator::ClockTicks() {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace game
