#pragma once
// ShapesFile: the cube group shapes of the offer (content/shapes.json) — the small shapes
// always in the draw (the first is the single cube, the fallback), the large ones weighted by
// the room on the board, the rare ones, the bonus row and the three lists unlocked as the
// player progresses. Each shape is a list of cells (column and row offsets from the cube
// under the player's finger, which is the cell (0, 0)). The reasoning behind the shapes is in
// assets/content/README-shapes.md.
//
// Anything wrong with the file is a ContentError naming the field.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace game {

struct CubeShape {
  std::string Name;
  std::vector<glm::ivec2> Cells;
  // The name its group template is registered under.
  std::string TemplateName() const { return "Cubes" + Name; }
};

struct CubeShapes {
  std::vector<CubeShape> Small;
  std::vector<CubeShape> Large;
  std::vector<CubeShape> Rare;
  CubeShape Bonus;
  std::vector<CubeShape> Unlock0;
  std::vector<CubeShape> Unlock1;
  std::vector<CubeShape> Unlock2;

  // Every shape once, in file order.
  std::vector<const CubeShape*> All() const;
  // The lowest and the highest column and row offsets of any cell of any shape: how far an
  // offered group can reach to each side of the cube under the finger.
  struct CellSpan {
    glm::ivec2 Low{0, 0};
    glm::ivec2 High{0, 0};
  };
  CellSpan Span() const;
  static std::vector<std::string> TemplateNames(const std::vector<CubeShape>& shapes);
};

class ShapesFile {
 public:
  static constexpr const char* kContentFile = "content/shapes.json";
  // Throws ContentError.
  static CubeShapes Load(const std::string& relativePath = kContentFile);
};

}  // namespace game
