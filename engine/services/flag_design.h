#pragma once
// FlagDesign: a flag described as layers of simple shapes, painted in order, the later over
// the earlier. Positions are in flag space: u across from the hoist (0) to the fly (1), v down
// from the top (0) to the bottom (1). Round things (discs, stars, band widths) are measured in
// flag heights, so a disc stays round whatever the flag's proportions.

#include <array>
#include <cstdint>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// [SECTION] geometry

// The whole flag.
struct FlagFill {};

// An upright box, corners in flag space.
struct FlagBox {
  float U0 = 0.0f, V0 = 0.0f, U1 = 1.0f, V1 = 1.0f;
};

// `Count` equal horizontal stripes over a box, alternating the shape's colour (first, at the
// top) and `Second`.
struct FlagStripes {
  FlagBox Area;
  int Count = 2;
  uint32_t Second = 0;
};

// An ellipse (a disc when both radii are equal), or only its upper half.
struct FlagDisc {
  glm::vec2 Centre{0.5f};
  float RadiusX = 0.25f;
  float RadiusY = 0.25f;
  bool UpperHalfOnly = false;
};

// A star of `Points` tips, the inner corners at `Inner` of the radius, one tip turned
// `Turn` radians clockwise from straight up.
struct FlagStar {
  glm::vec2 Centre{0.5f};
  float Radius = 0.2f;
  int Points = 5;
  float Inner = 0.382f;
  float Turn = 0.0f;
};

// A convex or concave polygon of three or four corners, in flag space.
struct FlagPolygon {
  std::array<glm::vec2, 4> Corners{};
  int Count = 3;
};

// A straight band of `Width` between two points, cut off outside `Clip` (the saltires of a
// union flag in a canton).
struct FlagBand {
  glm::vec2 From{0.0f};
  glm::vec2 To{1.0f};
  float Width = 0.1f;
  FlagBox Clip;
};

// A grid of small discs over a box (the stars of a canton, too small to draw as stars).
struct FlagDots {
  FlagBox Area;
  int Columns = 1;
  int Rows = 1;
  float Radius = 0.02f;
};

using FlagGeometry =
    std::variant<FlagFill, FlagBox, FlagStripes, FlagDisc, FlagStar, FlagPolygon, FlagBand, FlagDots>;

// [SECTION] design

struct FlagShape {
  uint32_t Rgb = 0;  // 0xRRGGBB
  FlagGeometry Geometry;
};

struct FlagDesign {
  // Width over height of the painted flag; every design is laid out for it.
  static constexpr float kAspect = 1.5f;
  std::vector<FlagShape> Shapes;
};

}  // namespace engine
