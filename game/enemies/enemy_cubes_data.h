#pragma once
// EnemyCubesData: the table of special enemy kinds the waves draw from (content/
// enemy_kinds.json), one EnemyCubeData per row. Four rows have fixed roles the wave manager
// relies on, so the table has at least six rows:
//   row 1 — the bomb, row 2 — the horizontal rocket, row 3 — the vertical rocket (their bonus
//   level chances are scaled by the level's three chance factors);
//   row 5 — the kind every cube of a bonus level is unless a special one is drawn (shipped:
//   the bonus cube, a normal cube dressed for the occasion).
// The other rows are free special kinds. The chances and the reasoning behind them are in
// assets/content/README.md.
//
// Anything wrong with the file is a ContentError naming the field.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

struct EnemyCubeData {
  // The enemy cube template of the kind.
  std::string Template;
  // Percent, on normal levels: a roll from 0 to 99 at or below it picks the kind.
  int32_t SpawnChance = 0;
  // Percent, on bonus levels; not authored. The wave manager computes it for rows 1 to 3
  // from the level's factors; every other row keeps 0 (which still passes a roll of 0).
  int32_t RealSpawnChance = 0;
  // The kind is drawn only once LevelTotal has reached this level.
  int32_t ShowUpLevel = 0;
};

class EnemyCubesData {
 public:
  static constexpr const char* kContentFile = "content/enemy_kinds.json";

  // [SECTION] the fixed rows
  static constexpr size_t kBombRow = 1;
  static constexpr size_t kHorizontalRocketRow = 2;
  static constexpr size_t kVerticalRocketRow = 3;
  static constexpr size_t kBonusLevelRow = 5;
  static constexpr size_t kMinRows = kBonusLevelRow + 1;
  // The template names the fixed special rows must carry.
  static constexpr std::array<std::pair<size_t, std::string_view>, 3> kFixedKinds{{
      {kBombRow, "EnemyCubeBomb"},
      {kHorizontalRocketRow, "EnemyCubeHorizontalBomb"},
      {kVerticalRocketRow, "EnemyCubeVerticalBomb"},
  }};
  // The ordinary enemy cube; a row may name it too (a bonus level of plain cubes).
  static constexpr std::string_view kNormalTemplate = "EnemyCube";
  // The ordinary enemy cube dressed for bonus levels, the shipped row 5.
  static constexpr std::string_view kBonusTemplate = "EnemyCubeBonus";

  // Throws ContentError; returns the rows only when the whole file is good.
  static std::vector<EnemyCubeData> Load(const std::string& relativePath = kContentFile);
};

}  // namespace game
