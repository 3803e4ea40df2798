/*
 * Rasterizes a flag design on the CPU into RGBA pixels and hands them over as a texture. Paint
 * first prepares the shapes, computing polygon corners and bounding boxes once, then finds the
 * colour at each pixel corner, and last resolves each pixel, taking extra samples only where its
 * corners differ. Each lookup walks the prepared shapes from last to first and stops at the first
 * that covers the point. Positions travel in flag space and are converted to flag heights wherever
 * a distance is measured.
 */
#include "engine/services/flag_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <type_traits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {
namespace {

constexpr float kAspect = FlagDesign::kAspect;
// Used for both axes, so a sampled pixel costs 16 lookups.
constexpr int kSamplesPerAxis = 4;

// Flag space (u across, v down) to flag heights, where lengths are the same both ways.
glm::vec2 ToHeights(glm::vec2 uv) { return {uv.x * kAspect, uv.y}; }

// The near edges belong to the box and the far ones do not, so a point on the seam of two
// adjoining boxes falls in just one of them.
bool InBox(const FlagBox& box, glm::vec2 uv) {
  return uv.x >= box.U0 && uv.x < box.U1 && uv.y >= box.V0 && uv.y < box.V1;
}

// Even-odd crossing test.
bool InPolygon(const std::vector<glm::vec2>& corners, glm::vec2 p) {
  bool inside = false;
  // j trails i and starts at the last corner, which closes the outline. With no corners the loop
  // never runs.
  for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const glm::vec2 a = corners[i];
    const glm::vec2 b = corners[j];
    // Counts the edges crossed by a ray from p towards the fly. The first test is true only when
    // the edge's ends lie on different sides of p's height, so a level edge is skipped before the
    // division by b.y - a.y.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

std::vector<glm::vec2> StarCorners(const FlagStar& star) {
  std::vector<glm::vec2> corners;
  const glm::vec2 centre = ToHeights(star.Centre);
  const int count = 2 * std::max(star.Points, 2);
  for (int k = 0; k < count; ++k) {
    // Even corners are tips and odd ones inner corners, half a point apart: with five points, k =
    // 1 lies 36 degrees clockwise from the first tip. Sine for x and minus cosine for y make angle
    // 0 point up.
    const float angle = star.Turn + std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(star.Points);
    const float radius = k % 2 == 0 ? star.Radius : star.Radius * star.Inner;
    corners.push_back(centre + radius * glm::vec2(std::sin(angle), -std::cos(angle)));
  }
  return corners;
}

// One shape made ready for sampling: polygons and stars as corners in flag heights, and the
// box outside which it leaves every point alone (most points of a flag are outside most of
// its shapes).
struct PreparedShape {
  uint32_t Rgb = 0;
  FlagGeometry Geometry;
  // In flag heights, and filled for stars and polygons alone.
  std::vector<glm::vec2> Corners;
  // In flag space, unlike Corners, so that it can be tested before any conversion.
  FlagBox Bounds;
};

// Takes radii in flag heights and returns a box in flag space.
FlagBox Around(glm::vec2 centre, float radiusX, float radiusY) {
  return {centre.x - radiusX / kAspect, centre.y - radiusY, centre.x + radiusX / kAspect, centre.y + radiusY};
}

// The box may be larger than the shape but must not be smaller, because ColourAt skips a shape
// without a closer look when the point is outside it.
FlagBox BoundsOf(const FlagGeometry& geometry, const std::vector<glm::vec2>& corners) {
  if (const auto* box = std::get_if<FlagBox>(&geometry)) return *box;
  if (const auto* stripes = std::get_if<FlagStripes>(&geometry)) return stripes->Area;
  if (const auto* dots = std::get_if<FlagDots>(&geometry)) return dots->Area;
  if (const auto* disc = std::get_if<FlagDisc>(&geometry)) return Around(disc->Centre, disc->RadiusX, disc->RadiusY);
  if (const auto* band = std::get_if<FlagBand>(&geometry)) {
    const float half = 0.5f * band->Width;
    // The box round both ends, widened by half the width and then cut to the clip. Ends at u 0.37
    // and 0.63 with a width of 0.04 give u from 0.357 to 0.643.
    return {std::max(std::min(band->From.x, band->To.x) - half / kAspect, band->Clip.U0),
            std::max(std::min(band->From.y, band->To.y) - half, band->Clip.V0),
            std::min(std::max(band->From.x, band->To.x) + half / kAspect, band->Clip.U1),
            std::min(std::max(band->From.y, band->To.y) + half, band->Clip.V1)};
  }
  // The default box runs from 0 to 1 both ways, which takes in each point the painter asks about.
  if (corners.empty()) return {};  // the fill
  FlagBox box{corners[0].x / kAspect, corners[0].y, corners[0].x / kAspect, corners[0].y};
  for (const glm::vec2 c : corners) {
    box = {std::min(box.U0, c.x / kAspect), std::min(box.V0, c.y), std::max(box.U1, c.x / kAspect),
           std::max(box.V1, c.y)};
  }
  return box;
}

// Inclusive at both ends, unlike InBox: a point on a shape's far edge may still be in it.
bool InBounds(const FlagBox& box, glm::vec2 uv) {
  return uv.x >= box.U0 && uv.x <= box.U1 && uv.y >= box.V0 && uv.y <= box.V1;
}

std::vector<PreparedShape> Prepare(const FlagDesign& design) {
  std::vector<PreparedShape> shapes;
  shapes.reserve(design.Shapes.size());
  for (const FlagShape& shape : design.Shapes) {
    PreparedShape prepared{shape.Rgb, shape.Geometry, {}, {}};
    if (const auto* star = std::get_if<FlagStar>(&shape.Geometry)) prepared.Corners = StarCorners(*star);
    if (const auto* polygon = std::get_if<FlagPolygon>(&shape.Geometry))
      for (int i = 0; i < polygon->Count; ++i) prepared.Corners.push_back(ToHeights(polygon->Corners[static_cast<size_t>(i)]));
    // Has to follow the corner steps above: a star or polygon without corners would be given the
    // whole flag as its bounds.
    prepared.Bounds = BoundsOf(prepared.Geometry, prepared.Corners);
    // Keeps the design's order, on which ColourAt relies to find the topmost shape.
    shapes.push_back(std::move(prepared));
  }
  return shapes;
}

bool InBand(const FlagBand& band, glm::vec2 uv) {
  if (!InBox(band.Clip, uv)) return false;
  const glm::vec2 p = ToHeights(uv);
  const glm::vec2 a = ToHeights(band.From);
  const glm::vec2 ab = ToHeights(band.To) - a;
  const float length2 = glm::dot(ab, ab);
  // t is the nearest place on the line, held between the two ends, so the ends are round and reach
  // half a width beyond them. If both ends coincide, t is 0 and the band becomes a disc.
  const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + t * ab)) <= 0.5f * band.Width;
}

bool InDots(const FlagDots& dots, glm::vec2 uv) {
  if (!InBox(dots.Area, uv)) return false;
  const glm::vec2 size(dots.Area.U1 - dots.Area.U0, dots.Area.V1 - dots.Area.V0);
  const glm::vec2 cells(static_cast<float>(dots.Columns), static_cast<float>(dots.Rows));
  const glm::vec2 local = (uv - glm::vec2(dots.Area.U0, dots.Area.V0)) / size * cells;
  // The minimum guards against rounding that would put a point at the far edge into a cell past
  // the last.
  const glm::vec2 cell = glm::min(glm::floor(local), cells - 1.0f);
  const glm::vec2 centre = glm::vec2(dots.Area.U0, dots.Area.V0) + (cell + 0.5f) / cells * size;
  // Only the dot of the point's own cell is tested, so a dot wider than its cell would be cut off
  // at the border.
  return glm::length(ToHeights(uv) - ToHeights(centre)) <= dots.Radius;
}

bool InDisc(const FlagDisc& disc, glm::vec2 uv) {
  const glm::vec2 d = ToHeights(uv) - ToHeights(disc.Centre);
  // v grows downwards, so a positive y is below the centre; the centre line itself counts as the
  // upper half.
  if (disc.UpperHalfOnly && d.y > 0.0f) return false;
  const float x = d.x / disc.RadiusX;
  const float y = d.y / disc.RadiusY;
  return x * x + y * y <= 1.0f;
}

// The colour the shape gives the point, or -1 where it leaves the point alone.
int64_t ColourOf(const PreparedShape& shape, glm::vec2 uv) {
  // 64 bits hold any 32-bit colour as well as -1. Zero could not mean "not covered", since it is
  // black.
  const auto colour = [&](bool covers) { return covers ? static_cast<int64_t>(shape.Rgb) : -1; };
  return std::visit(
      [&](const auto& g) -> int64_t {
        using G = std::decay_t<decltype(g)>;
        if constexpr (std::is_same_v<G, FlagFill>) return shape.Rgb;
        else if constexpr (std::is_same_v<G, FlagBox>) return colour(InBox(g, uv));
        else if constexpr (std::is_same_v<G, FlagStripes>) {
          if (!InBox(g.Area, uv)) return -1;
          const float along = (uv.y - g.Area.V0) / (g.Area.V1 - g.Area.V0);
          // With 13 stripes, v 0.5 gives 6.5, so stripe 6, which is even and takes the first
          // colour. The minimum keeps rounding near the bottom edge from making an extra stripe.
          const int stripe = std::min(static_cast<int>(along * static_cast<float>(g.Count)), g.Count - 1);
          return stripe % 2 == 0 ? shape.Rgb : g.Second;
        } else if constexpr (std::is_same_v<G, FlagDisc>) return colour(InDisc(g, uv));
        else if constexpr (std::is_same_v<G, FlagBand>) return colour(InBand(g, uv));
        else if constexpr (std::is_same_v<G, FlagDots>) return colour(InDots(g, uv));
        else return colour(InPolygon(shape.Corners, ToHeights(uv)));  // stars and polygons
      },
      shape.Geometry);
}

// The topmost shape wins; a flag whose shapes leave a point bare shows black there.
uint32_t ColourAt(const std::vector<PreparedShape>& shapes, glm::vec2 uv) {
  // Runs backwards because later shapes lie on top; the first hit settles the colour and hidden
  // shapes are not tested.
  for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
    if (!InBounds(it->Bounds, uv)) continue;
    if (const int64_t rgb = ColourOf(*it, uv); rgb >= 0) return static_cast<uint32_t>(rgb);
  }
  return 0;
}

// Red, green and blue as floats from 0 to 255, so that samples can be added up without overflow.
glm::vec3 Channels(uint32_t rgb) {
  return glm::vec3(static_cast<float>((rgb >> 16) & 0xFF), static_cast<float>((rgb >> 8) & 0xFF),
                   static_cast<float>(rgb & 0xFF));
}

// The colours at the pixel corners, a row of width + 1 per pixel row and one more: each is
// shared by the four pixels around it.
std::vector<uint32_t> CornerColours(const std::vector<PreparedShape>& shapes, int width, int height) {
  // A 40 x 27 flag needs 41 x 28 = 1148 lookups here, against 4320 if each pixel looked up its own
  // four corners.
  std::vector<uint32_t> corners(static_cast<size_t>(width + 1) * static_cast<size_t>(height + 1));
  for (int y = 0; y <= height; ++y)
    for (int x = 0; x <= width; ++x)
      corners[static_cast<size_t>(y) * static_cast<size_t>(width + 1) + static_cast<size_t>(x)] =
          ColourAt(shapes, {static_cast<float>(x) / static_cast<float>(width), static_cast<float>(y) / static_cast<float>(height)});
  return corners;
}

// A pixel whose four corners agree is that colour; one an edge crosses is sampled 4 x 4.
glm::vec3 SamplePixel(const std::vector<PreparedShape>& shapes, const std::vector<uint32_t>& corners, int x, int y,
                      int width, int height) {
  const size_t stride = static_cast<size_t>(width + 1);
  const size_t at = static_cast<size_t>(y) * stride + static_cast<size_t>(x);
  const uint32_t first = corners[at];
  // Box tests leave out the far edge, so at u 1 or v 1 a flag made of boxes alone reads as 0.
  // Coloured pixels along those sides therefore disagree here and take their colour from the
  // samples inside them.
  if (corners[at + 1] == first && corners[at + stride] == first && corners[at + stride + 1] == first)
    return Channels(first);
  glm::vec3 sum(0.0f);
  for (int sy = 0; sy < kSamplesPerAxis; ++sy)
    for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
      // Samples sit at the centres of a 4 x 4 grid, 0.125, 0.375, 0.625 and 0.875 of the way
      // across, and so never on the pixel's own border.
      const glm::vec2 uv((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamplesPerAxis) / static_cast<float>(width),
                         (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamplesPerAxis) / static_cast<float>(height));
      sum += Channels(ColourAt(shapes, uv));
    }
  return sum / static_cast<float>(kSamplesPerAxis * kSamplesPerAxis);
}

}  // namespace

std::shared_ptr<const Texture> FlagPainter::Paint(const FlagDesign& design, int width, int height) {
  // A size below 1 is raised to 1, which also keeps the divisions by width and height valid. The
  // design is stretched to the size given, so discs come out round only at 3:2.
  const int w = std::max(width, 1);
  const int h = std::max(height, 1);
  const std::vector<PreparedShape> shapes = Prepare(design);
  const std::vector<uint32_t> corners = CornerColours(shapes, w, h);
  // Starting at 255 makes the pixels opaque: the loop below writes three channels and leaves alpha
  // alone.
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const glm::vec3 c = SamplePixel(shapes, corners, x, y, w, h);
      uint8_t* pixel = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      // Rounds to the nearest value: a pixel half white and half black averages 127.5 and is
      // stored as 128.
      for (int i = 0; i < 3; ++i) pixel[i] = static_cast<uint8_t>(std::lround(std::clamp(c[i], 0.0f, 255.0f)));
    }
  }
  return Texture::FromPixels(w, h, std::move(rgba));
}

}  // namespace engine
