/*
 * Loads the enemy kind table and validates it on the way. Load checks the row count, has ReadRow
 * turn each item into an EnemyCubeData, and then compares the fixed rows with the kinds they must
 * hold. The count check has to precede any access by fixed index. File order is preserved, because
 * a row's index decides its role.
 */
#include "game/enemies/enemy_cubes_data.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/content/content_file.h"
#include "game/levels/levels_file.h"

namespace game {
namespace {

// Far beyond any level a player reaches; a higher gate is a typing slip.
constexpr int kMaxShowUpLevel = 10000;

// Accepts an exact match with one of the two ordinary templates or with a kind that a level can
// force.
bool IsEnemyTemplate(std::string_view name) {
  const auto& kinds = LevelsFile::kForcibleEnemyKinds;
  return name == EnemyCubesData::kNormalTemplate || name == EnemyCubesData::kBonusTemplate ||
         std::find(kinds.begin(), kinds.end(), name) != kinds.end();
}

EnemyCubeData ReadRow(const ContentValue& value) {
  value.ExpectObject();
  EnemyCubeData row;
  // The field is kept as a value so that a failure is reported on Template itself and not on the
  // whole row.
  const ContentValue name = value.Field("Template");
  row.Template = name.AsNonEmptyString();
  if (!IsEnemyTemplate(row.Template))
    name.Fail(fmt::format("\"{}\" is not an enemy cube template (one of {}, {}, {})", row.Template,
                          EnemyCubesData::kNormalTemplate, EnemyCubesData::kBonusTemplate,
                          fmt::join(LevelsFile::kForcibleEnemyKinds, ", ")));
  row.SpawnChance = value.Field("SpawnChance").AsInt(0, 100);
  row.ShowUpLevel = value.Field("ShowUpLevel").AsInt(0, kMaxShowUpLevel);
  return row;
}

}  // namespace

std::vector<EnemyCubeData> EnemyCubesData::Load(const std::string& relativePath) {
  const ContentFile file = ContentFile::Open(relativePath);
  const ContentValue root = file.Root();
  root.ExpectObject();
  const ContentValue table = root.Field("EnemyCubesData");
  const std::vector<ContentValue> items = table.Items();
  // With kMinRows at 6, a table of five rows ends at index 4 and fails here, since kBonusLevelRow
  // needs index 5.
  if (items.size() < kMinRows)
    table.Fail(fmt::format("the table needs at least {} rows (rows {}, {}, {} and {} have fixed roles); found {}",
                           kMinRows, kBombRow, kHorizontalRocketRow, kVerticalRocketRow, kBonusLevelRow,
                           items.size()));

  std::vector<EnemyCubeData> rows;
  std::set<std::string, std::less<>> seen;
  // Each row lands at the index of its item, which lets the check after the loop use one index for
  // both the parsed row and the value that reports the error.
  for (const ContentValue& item : items) {
    EnemyCubeData row = ReadRow(item);
    // A kind listed twice would silently get two draws.
    if (!seen.insert(row.Template).second)
      item.Field("Template").Fail(fmt::format("\"{}\" already has a row", row.Template));
    rows.push_back(std::move(row));
  }
  // The level's bomb and rocket factors are applied by position.
  for (const auto& [index, kind] : kFixedKinds)
    if (rows[index].Template != kind)
      items[index].Field("Template").Fail(fmt::format("row {} is the \"{}\" row; found \"{}\"", index, kind,
                                                      rows[index].Template));
  // Has to follow all the reads above, since a field counts as unread until something asks for it.
  file.RejectUnreadFields();
  return rows;
}

}  // namespace game
