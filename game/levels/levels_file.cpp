/*
 * Parses the levels content into a LevelsData, checking values as they are read. Load reads the
 * obstacle characters first, since ReadLevel needs them to recognise wooden boxes, then the
 * generator settings, then the levels. A bad value is reported through Fail on the ContentValue
 * concerned, which ends the load, so the code after a check can rely on it. Optional fields are
 * tested with Has and, when absent, keep the value the Level or LevelGenerator already holds. Only
 * when everything has been read does LoadLevels turn the layouts into grids.
 */
#include "game/levels/levels_file.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/content/content_file.h"

namespace game {
namespace {

// [SECTION] obstacle characters

std::vector<char> ReadObstacles(const ContentValue& value) {
  // Order matters here: entry i stands for grid value i + 1, so swapping two characters in the
  // content swaps the obstacles that the layouts place.
  const std::vector<ContentValue> items = value.Items();
  if (items.size() != static_cast<size_t>(kObstacleTypeCount))
    value.Fail(fmt::format("expected {} characters (Stone, WoodenBox, Merge, Multiplier), found {}",
                           kObstacleTypeCount, items.size()));
  std::vector<char> obstacles;
  for (const ContentValue& item : items) {
    const std::string text = item.AsString();
    // size() counts bytes, so a character encoded in several bytes is refused too.
    if (text.size() != 1) item.Fail(fmt::format("expected one character, found \"{}\"", text));
    const char c = text.front();
    // GetObstacle tests for the empty cell first, so an obstacle with that character could never
    // be placed.
    if (c == LevelsData::kEmptyCell) item.Fail(fmt::format("'{}' is the empty cell", c));
    // A repeated character would hide the later obstacle kind from every layout.
    if (std::find(obstacles.begin(), obstacles.end(), c) != obstacles.end())
      item.Fail(fmt::format("'{}' already stands for another obstacle", c));
    obstacles.push_back(c);
  }
  return obstacles;
}

// [SECTION] per-level tuning

void ReadEnemyTuning(const ContentValue& value, Level& level) {
  // Shared by the authored levels and the generator's template; a chance that is given must lie
  // between 0 and 100.
  const auto chance = [&](std::string_view name, float& target) {
    if (value.Has(name)) target = value.Field(name).AsFloat(0.0f, 100.0f);
  };
  chance("BombSpawnChance", level.BombSpawnChance);
  chance("HorizontalRocketChance", level.HorizontalRocketChance);
  chance("VerticalRocketChance", level.VerticalRocketChance);
  if (value.Has("ForceSpawnEnemyCube")) {
    const ContentValue kind = value.Field("ForceSpawnEnemyCube");
    level.ForceSpawnEnemyCube = kind.AsString();
    const auto& kinds = LevelsFile::kForcibleEnemyKinds;
    // An empty text is accepted and forces nothing; any other must match a listed name exactly.
    if (!level.ForceSpawnEnemyCube.empty() &&
        std::find(kinds.begin(), kinds.end(), level.ForceSpawnEnemyCube) == kinds.end())
      kind.Fail(fmt::format("\"{}\" is not an enemy kind (one of {}, or empty for none)", level.ForceSpawnEnemyCube,
                            fmt::join(kinds, ", ")));
  }
}

void ReadCounts(const ContentValue& value, Level& level) {
  const auto count = [&](std::string_view name, int& target) {
    if (value.Has(name)) target = value.Field(name).AsInt(0, 100);
  };
  count("MultipliersCount", level.MultipliersCount);
  count("PlusObstacleCount", level.PlusObstacleCount);
  count("BoxObstacleCount", level.BoxObstacleCount);
}

// [SECTION] layout

std::vector<std::string> ReadLayout(const ContentValue& value) {
  const std::vector<ContentValue> items = value.Items();
  const int height = static_cast<int>(items.size());
  if (height < LevelsFile::kMinHeight || height > LevelsFile::kMaxHeight)
    value.Fail(fmt::format("a board has {} to {} rows, one text per row; this layout has {}", LevelsFile::kMinHeight,
                           LevelsFile::kMaxHeight, height));
  std::vector<std::string> rows;
  for (const ContentValue& item : items) {
    std::string row = item.AsString();
    // Only the first row is checked against the width limits; later rows must equal its length, so
    // the limits hold for them too.
    if (rows.empty() && (row.empty() || static_cast<int>(row.size()) > LevelsFile::kMaxWidth))
      item.Fail(fmt::format("a board has 1 to {} columns, one character per column; this row has {}",
                            LevelsFile::kMaxWidth, row.size()));
    if (!rows.empty() && row.size() != rows.front().size())
      item.Fail(fmt::format("every row must be as long as the first ({} characters); this one has {}",
                            rows.front().size(), row.size()));
    rows.push_back(std::move(row));
  }
  // The merge cubes stand in row 0; nothing else can share their slots.
  const std::string& mergeRow = rows.back();
  // The last text is row 0, so a layout is written top row first. The height check has already
  // made sure that there is a last row.
  if (const size_t x = mergeRow.find_first_not_of(LevelsData::kEmptyCell); x != std::string::npos)
    items.back().Fail(fmt::format("the last row is the merge row and must stay empty ('{}'); found '{}' in column {}",
                                  LevelsData::kEmptyCell, mergeRow[x], x));
  return rows;
}

Level ReadLevel(const ContentValue& value, const std::vector<char>& obstacles) {
  value.ExpectObject();
  Level level;
  const std::vector<std::string> rows = ReadLayout(value.Field("LevelLayout"));
  level.SetLayout(rows);
  // Sets the upper limit for PlayerAllowedHeight: with 3 rows only 2 is accepted, with 8 rows 2 to
  // 7.
  const int height = static_cast<int>(rows.size());
  // At least one player row above the merge row, and a top row for the enemies to enter.
  level.PlayerAllowedHeight = value.Field("PlayerAllowedHeight").AsInt(2, height - 1);
  ReadCounts(value, level);
  ReadEnemyTuning(value, level);

  // Grid values start at 1 but the character list at 0, hence the - 1.
  const char box = obstacles[ToGridValue(ObstacleType::WoodenBox) - 1];
  const bool hasBoxes = std::any_of(rows.begin(), rows.end(), [&](const std::string& row) {
    return row.find(box) != std::string::npos;
  });
  // Checked after ReadCounts, when the count is final, whether it was written or left at its
  // default.
  if (hasBoxes && level.BoxObstacleCount == 0) {
    const ContentValue at = value.Has("BoxObstacleCount") ? value.Field("BoxObstacleCount") : value;
    at.Fail("the layout has wooden boxes, so BoxObstacleCount must be at least 1 (it divides their health; "
            "0 breaks them at the first hit)");
  }
  return level;
}

// [SECTION] generator

void ReadGenerator(const ContentValue& value, LevelGenerator& generator) {
  value.ExpectObject();
  // The four caps are required, while lifeTenthsPerDifficultyPerLevel may be left out.
  LevelGenerator::ObstacleCaps caps;
  caps.Stones = value.Field("maxStones").AsInt(0, 100);
  caps.WoodenBoxes = value.Field("maxWoodenBoxes").AsInt(0, 100);
  caps.PlusCubes = value.Field("maxPlusCubes").AsInt(0, 100);
  caps.Multipliers = value.Field("maxMultipliers").AsInt(0, 100);
  generator.SetCaps(caps);
  if (value.Has("lifeTenthsPerDifficultyPerLevel"))
    generator.LifeTenthsPerDifficultyPerLevel = value.Field("lifeTenthsPerDifficultyPerLevel").AsInt(0, 100);
  const ContentValue levelTemplate = value.Field("LevelTemplate");
  levelTemplate.ExpectObject();
  // Only the enemy tuning is taken from the template; its obstacle counts are not read here.
  ReadEnemyTuning(levelTemplate, generator.LevelTemplate);
}

}  // namespace

LevelsData LevelsFile::Load(const std::string& relativePath) {
  const ContentFile file = ContentFile::Open(relativePath);
  const ContentValue root = file.Root();
  root.ExpectObject();
  LevelsData data;
  data.Obstacles = ReadObstacles(root.Field("Obstacles"));
  ReadGenerator(root.Field("LevelGenerator"), data.LevelGenerator);
  std::vector<Level> authored;
  for (const ContentValue& level : root.Field("Levels").Items(1)) authored.push_back(ReadLevel(level, data.Obstacles));
  // Must follow every read, or fields that are merely read later would be rejected.
  file.RejectUnreadFields();
  data.LoadLevels(std::move(authored));
  return data;
}

}  // namespace game
