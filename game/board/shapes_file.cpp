/*
 * Reads the shape lists from the content file and checks them before handing them out. ReadShape
 * validates one shape by itself; Load then checks what spans shapes: the fallback, the bonus row
 * and unique names. All gives one walk over the lists, which Span and the name check share.
 */
#include "game/board/shapes_file.h"

#include <algorithm>
#include <set>
#include <utility>

#include <fmt/format.h>
#include <glm/common.hpp>

#include "game/content/content_file.h"
#include "game/levels/levels_file.h"

namespace game {
namespace {

// Offsets stay small enough that a group at rest never covers the board.
constexpr int kMaxOffset = 9;

CubeShape ReadShape(const ContentValue& value) {
  CubeShape shape;
  shape.Name = value.Field("name").AsNonEmptyString();
  const ContentValue cells = value.Field("cells");
  // Catches repeated cells and afterwards answers whether [0, 0] was among them.
  std::set<std::pair<int, int>> seen;
  for (const ContentValue& cell : cells.Items(1)) {
    const std::vector<ContentValue> xy = cell.Items(2);
    // Has to pass before xy[0] and xy[1] are read as the pair.
    if (xy.size() != 2) cell.Fail("a cell is [column offset, row offset]");
    const glm::ivec2 offset{xy[0].AsInt(-kMaxOffset, kMaxOffset), xy[1].AsInt(-kMaxOffset, kMaxOffset)};
    if (!seen.insert({offset.x, offset.y}).second) cell.Fail("this cell is already in the shape");
    shape.Cells.push_back(offset);
  }
  if (!seen.contains({0, 0})) cells.Fail("a shape needs the cell [0, 0]: the cube under the player's finger");
  return shape;
}

std::vector<CubeShape> ReadList(const ContentValue& value, size_t minCount) {
  std::vector<CubeShape> shapes;
  for (const ContentValue& item : value.Items(minCount)) shapes.push_back(ReadShape(item));
  return shapes;
}

}  // namespace

// The pointers lead into this object's own lists and Bonus, so they are good only while it lives
// and its lists stay unchanged.
std::vector<const CubeShape*> CubeShapes::All() const {
  std::vector<const CubeShape*> all;
  for (const auto* list : {&Small, &Large, &Rare})
    for (const CubeShape& shape : *list) all.push_back(&shape);
  all.push_back(&Bonus);
  for (const auto* list : {&Unlock0, &Unlock1, &Unlock2})
    for (const CubeShape& shape : *list) all.push_back(&shape);
  return all;
}

// Both corners start at (0, 0), a cell each loaded shape contains, so the start never widens the
// result. Cells [0, 0] and [2, -1] alone give Low (0, -1) and High (2, 0).
CubeShapes::CellSpan CubeShapes::Span() const {
  CellSpan span;
  for (const CubeShape* shape : All()) {
    for (const glm::ivec2 cell : shape->Cells) {
      span.Low = glm::min(span.Low, cell);
      span.High = glm::max(span.High, cell);
    }
  }
  return span;
}

std::vector<std::string> CubeShapes::TemplateNames(const std::vector<CubeShape>& shapes) {
  std::vector<std::string> names;
  for (const CubeShape& shape : shapes) names.push_back(shape.TemplateName());
  return names;
}

CubeShapes ShapesFile::Load(const std::string& relativePath) {
  ContentFile file = ContentFile::Open(relativePath);
  const ContentValue root = file.Root();
  root.ExpectObject();
  CubeShapes shapes;
  shapes.Small = ReadList(root.Field("small"), 1);
  shapes.Large = ReadList(root.Field("large"), 0);
  shapes.Rare = ReadList(root.Field("rare"), 0);
  const ContentValue bonus = root.Field("bonus");
  shapes.Bonus = ReadShape(bonus);
  shapes.Unlock0 = ReadList(root.Field("unlock0"), 0);
  shapes.Unlock1 = ReadList(root.Field("unlock1"), 0);
  shapes.Unlock2 = ReadList(root.Field("unlock2"), 0);

  // The offer relies on these two: the fallback is the easiest shape there is, and the bonus
  // group can cover a whole row of the widest board, to be trimmed to the board it lands on.
  if (shapes.Small.front().Cells != std::vector<glm::ivec2>{{0, 0}})
    root.Field("small").Fail("the first small shape is the fallback and must be the single cube [[0, 0]]");
  std::vector<glm::ivec2> row;
  for (int x = 0; x < LevelsFile::kMaxWidth; ++x) row.push_back({x, 0});
  // Compares in order, so the same cells listed differently fail, while extra cells after the row
  // pass. The size test comes first to keep std::equal inside the bonus cells.
  if (shapes.Bonus.Cells.size() < row.size() || !std::equal(row.begin(), row.end(), shapes.Bonus.Cells.begin()))
    bonus.Fail(fmt::format("the bonus group is one row: cells [0, 0], [1, 0], ... up to at least [{}, 0]",
                           LevelsFile::kMaxWidth - 1));

  // Checked across all lists together, because the template name is built from the shape's name
  // alone.
  std::set<std::string> names;
  for (const CubeShape* shape : shapes.All())
    if (!names.insert(shape->Name).second) root.Fail(fmt::format("the shape name \"{}\" is used twice", shape->Name));
  // Comes after the last field is read; any earlier, fields still to be read would count as
  // unread.
  file.RejectUnreadFields();
  return shapes;
}

}  // namespace game
