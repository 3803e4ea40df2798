/*
 * Turns a two-letter country code into a list of flat coloured shapes for a painter to draw. Find
 * looks the code up in a constant table of code and function pairs, hands the matching function an
 * empty design and returns what it appended. The small helpers at the top turn fractions and flag
 * heights into geometry, and the country functions are built from them. Nothing is shared between
 * calls. Order is the one rule throughout: a shape hides whatever was added before it, so
 * backgrounds come first and details last.
 */
#include "engine/services/flag_designs.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

#include <glm/geometric.hpp>

namespace engine {
namespace {

using Design = FlagDesign;
// Needed wherever a length in flag heights becomes a distance in u: the flag is 1.5 heights wide,
// so 0.15 heights is 0.1 in u.
constexpr float kAspect = FlagDesign::kAspect;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// [SECTION] building blocks

void Add(Design& d, uint32_t rgb, FlagGeometry geometry) { d.Shapes.push_back({rgb, geometry}); }
// Covers the whole flag, so it has to come before the other shapes of a design or it would hide
// them.
void Fill(Design& d, uint32_t rgb) { Add(d, rgb, FlagFill{}); }
void Box(Design& d, uint32_t rgb, float u0, float v0, float u1, float v1) { Add(d, rgb, FlagBox{u0, v0, u1, v1}); }

// Equal stripes, top to bottom.
void HorizontalBands(Design& d, std::initializer_list<uint32_t> colours) {
  // Each band ends at (i + 1) / n, the same float the next one starts from, so neighbours meet
  // without a gap. Three colours give 0 to 1/3, 1/3 to 2/3 and 2/3 to 1.
  const float n = static_cast<float>(colours.size());
  float i = 0.0f;
  for (uint32_t rgb : colours) {
    Box(d, rgb, 0.0f, i / n, 1.0f, (i + 1.0f) / n);
    i += 1.0f;
  }
}

// Equal bands, hoist to fly.
void VerticalBands(Design& d, std::initializer_list<uint32_t> colours) {
  // Same scheme as HorizontalBands but along u, each box running the full height.
  const float n = static_cast<float>(colours.size());
  float i = 0.0f;
  for (uint32_t rgb : colours) {
    Box(d, rgb, i / n, 0.0f, (i + 1.0f) / n, 1.0f);
    i += 1.0f;
  }
}

// The empty braces leave the area at FlagBox's defaults, the whole flag. An odd count begins and
// ends with `first`, an even one ends with `second`.
void Stripes(Design& d, uint32_t first, uint32_t second, int count) { Add(d, first, FlagStripes{{}, count, second}); }

// u and v are flag space but the radius is in flag heights: a radius of 0.3 reaches 0.3 up and
// down, yet only 0.2 in u.
void Disc(Design& d, uint32_t rgb, float u, float v, float radius) { Add(d, rgb, FlagDisc{{u, v}, radius, radius}); }
void Ellipse(Design& d, uint32_t rgb, float u, float v, float rx, float ry) { Add(d, rgb, FlagDisc{{u, v}, rx, ry}); }
void UpperHalfDisc(Design& d, uint32_t rgb, float u, float v, float radius) {
  Add(d, rgb, FlagDisc{{u, v}, radius, radius, true});
}

// With five points, an inner ratio of 0.382 makes the edges of opposite points line up, as in a
// star drawn in straight strokes. A larger ratio gives a fatter star with shorter points.
void Star(Design& d, uint32_t rgb, float u, float v, float radius, int points = 5, float inner = 0.382f,
          float turn = 0.0f) {
  Add(d, rgb, FlagStar{{u, v}, radius, points, inner, turn});
}

void Polygon(Design& d, uint32_t rgb, std::initializer_list<glm::vec2> corners) {
  FlagPolygon polygon;
  // FlagPolygon starts with a count of 3, so it is reset here and then counts the corners really
  // stored. Corners past the fourth are dropped, since the array holds no more.
  polygon.Count = 0;
  for (glm::vec2 corner : corners)
    if (polygon.Count < static_cast<int>(polygon.Corners.size()))
      polygon.Corners[static_cast<size_t>(polygon.Count++)] = corner;
  Add(d, rgb, polygon);
}

// The default clip is the whole flag; UnionFlag builds its bands directly because it needs a
// tighter one.
void Band(Design& d, uint32_t rgb, glm::vec2 from, glm::vec2 to, float width) {
  Add(d, rgb, FlagBand{from, to, width, FlagBox{}});
}

// The cross of the Nordic flags: bars the whole height and the whole width, the upright one
// towards the hoist.
void NordicCross(Design& d, uint32_t rgb, float u, float width) {
  // The width is in flag heights, so the upright bar is divided by the aspect to look as thick as
  // the level one. For Sweden, 0.2 at u 0.36 gives u from 0.293 to 0.427 and v from 0.4 to 0.6.
  const float halfU = 0.5f * width / kAspect;
  Box(d, rgb, u - halfU, 0.0f, u + halfU, 1.0f);
  Box(d, rgb, 0.0f, 0.5f - 0.5f * width, 1.0f, 0.5f + 0.5f * width);
}

// The union flag over a box of the flag (the whole flag, or a canton), its saltires kept
// inside the box.
void UnionFlag(Design& d, FlagBox area) {
  // The lambdas below take fractions of the area, so one set of proportions serves both the full
  // flag and a canton.
  const float w = area.U1 - area.U0;
  const float h = area.V1 - area.V0;
  const auto at = [&](float u, float v) { return glm::vec2(area.U0 + u * w, area.V0 + v * h); };
  const auto box = [&](uint32_t rgb, float u0, float v0, float u1, float v1) {
    Box(d, rgb, area.U0 + u0 * w, area.V0 + v0 * h, area.U0 + u1 * w, area.V0 + v1 * h);
  };
  const auto saltire = [&](uint32_t rgb, float width) {
    // Band widths are in flag heights, so the fraction is scaled by the area's height: 0.2 in a
    // canton half the flag high becomes 0.1. The area doubles as the clip, which cuts off the band
    // ends that would stick out past the corners.
    Add(d, rgb, FlagBand{at(0, 0), at(1, 1), width * h, area});
    Add(d, rgb, FlagBand{at(0, 1), at(1, 0), width * h, area});
  };
  box(0x012169, 0, 0, 1, 1);
  // White goes under red at each stage, and the upright cross comes after both saltires so that it
  // covers their crossing.
  saltire(kWhite, 0.2f);
  saltire(0xC8102E, 0.067f);
  // Upright bars are fractions of the width and level ones of the height. In an area with the
  // flag's own proportions they match: 0.222 of the width times 1.5 is 0.333 of the height,
  // against 0.334 for the level bar.
  box(kWhite, 0.5f - 0.111f, 0, 0.5f + 0.111f, 1);
  box(kWhite, 0, 0.5f - 0.167f, 1, 0.5f + 0.167f);
  box(0xC8102E, 0.5f - 0.067f, 0, 0.5f + 0.067f, 1);
  box(0xC8102E, 0, 0.4f, 1, 0.6f);
}

// A point `radius` flag heights from a centre, at an angle counter-clockwise from the fly.
glm::vec2 Around(glm::vec2 centre, float radius, float degrees) {
  // The cosine is divided by the aspect because u is stretched, and the sine is negated because v
  // grows downwards. At 90 degrees the point lies straight above the centre, `radius` higher.
  const float a = degrees * std::numbers::pi_v<float> / 180.0f;
  return centre + glm::vec2(radius * std::cos(a) / kAspect, -radius * std::sin(a));
}

// One trigram of the Korean flag: three bars across the diagonal it sits on.
void Trigram(Design& d, glm::vec2 corner) {
  // Worked out in flag heights, where directions and right angles are true; the ends go back to
  // flag space only when the band is added. The corner must not be the flag's centre, or there is
  // no direction to normalize.
  const glm::vec2 centreXY(0.5f * kAspect, 0.5f);
  const glm::vec2 dir = glm::normalize(glm::vec2(corner.x * kAspect, corner.y) - centreXY);
  const glm::vec2 across(-dir.y, dir.x);
  for (int bar = -1; bar <= 1; ++bar) {
    // The bars sit 0.345, 0.4 and 0.455 heights from the centre, clear of the 0.25 disc. For the
    // corner (0, 0) the middle one is centred at u 0.278, v 0.278. A width of 0.032 at steps of
    // 0.055 leaves gaps of 0.023.
    const glm::vec2 mid = centreXY + dir * (0.4f + 0.055f * static_cast<float>(bar));
    const glm::vec2 a = mid - across * 0.09f;
    const glm::vec2 b = mid + across * 0.09f;
    Band(d, kBlack, {a.x / kAspect, a.y}, {b.x / kAspect, b.y}, 0.032f);
  }
}

// [SECTION] the flags, in the order of PlayerNamePool's codes

void UnitedStates(Design& d) {
  Stripes(d, 0xB22234, kWhite, 13);
  // The canton is seven stripes deep, so its lower edge falls exactly on a stripe boundary.
  Box(d, 0x3C3B6E, 0.0f, 0.0f, 0.4f, 7.0f / 13.0f);
  // The dot grid is inset a little from the canton. Six columns over 0.36 in u and five rows over
  // 0.48 in v give cells of 0.09 by 0.096 heights, roomy enough for dots 0.044 across.
  Add(d, kWhite, FlagDots{{0.02f, 0.03f, 0.38f, 0.51f}, 6, 5, 0.022f});
}
void UnitedKingdom(Design& d) { UnionFlag(d, {}); }
void Germany(Design& d) { HorizontalBands(d, {kBlack, 0xDD0000, 0xFFCE00}); }
void France(Design& d) { VerticalBands(d, {0x0055A4, kWhite, 0xEF4135}); }
void Spain(Design& d) {
  Fill(d, 0xAA151B);
  Box(d, 0xF1BF00, 0.0f, 0.25f, 1.0f, 0.75f);
}
void Italy(Design& d) { VerticalBands(d, {0x009246, kWhite, 0xCE2B37}); }
void Portugal(Design& d) {
  Fill(d, 0xFF0000);
  Box(d, 0x006600, 0.0f, 0.0f, 0.4f, 1.0f);
  // Centred on the seam between the two fields at u 0.4. Shrinking discs on one centre turn the
  // larger ones into rings.
  Disc(d, 0xFFCC00, 0.4f, 0.5f, 0.2f);
  Disc(d, 0xFF0000, 0.4f, 0.5f, 0.13f);
  Disc(d, kWhite, 0.4f, 0.5f, 0.08f);
}
void Netherlands(Design& d) { HorizontalBands(d, {0xAE1C28, kWhite, 0x21468B}); }
void Belgium(Design& d) { VerticalBands(d, {kBlack, 0xFAE042, 0xED2939}); }
void Sweden(Design& d) {
  Fill(d, 0x006AA7);
  NordicCross(d, 0xFECC00, 0.36f, 0.2f);
}
void Norway(Design& d) {
  Fill(d, 0xBA0C2F);
  // The wider cross goes first, and the narrower one on the same centre leaves a border of half
  // the difference: (0.25 - 0.125) / 2 = 0.0625 heights on each side.
  NordicCross(d, kWhite, 0.36f, 0.25f);
  NordicCross(d, 0x00205B, 0.36f, 0.125f);
}
void Denmark(Design& d) {
  Fill(d, 0xC8102E);
  NordicCross(d, kWhite, 0.36f, 0.14f);
}
void Finland(Design& d) {
  Fill(d, kWhite);
  NordicCross(d, 0x002F6C, 0.36f, 0.27f);
}
void Poland(Design& d) { HorizontalBands(d, {kWhite, 0xDC143C}); }
void Czechia(Design& d) {
  HorizontalBands(d, {kWhite, 0xD7141A});
  Polygon(d, 0x11457E, {{0.0f, 0.0f}, {0.5f, 0.5f}, {0.0f, 1.0f}});
}
void Austria(Design& d) { HorizontalBands(d, {0xED2939, kWhite, 0xED2939}); }
void Switzerland(Design& d) {
  Fill(d, 0xDA291C);
  // Both bars measure 0.6 by 0.2 flag heights: here 0.1333 in u times 1.5 is 0.2, and the level
  // bar's 0.4 in u is 0.6.
  Box(d, kWhite, 0.5f - 0.0667f, 0.2f, 0.5f + 0.0667f, 0.8f);
  Box(d, kWhite, 0.3f, 0.4f, 0.7f, 0.6f);
}
void Ireland(Design& d) { VerticalBands(d, {0x169B62, kWhite, 0xFF883E}); }
void Greece(Design& d) {
  constexpr float kCantonU = 0.37f;
  constexpr float kCantonV = 5.0f / 9.0f;
  Stripes(d, 0x0D5EAF, kWhite, 9);
  Box(d, 0x0D5EAF, 0.0f, 0.0f, kCantonU, kCantonV);
  // The half width of 0.037 in u makes the upright bar 0.111 heights thick, one ninth, the same as
  // the level bar below.
  Box(d, kWhite, 0.5f * kCantonU - 0.037f, 0.0f, 0.5f * kCantonU + 0.037f, kCantonV);
  Box(d, kWhite, 0.0f, 2.0f / 9.0f, kCantonU, 3.0f / 9.0f);
}
void Turkey(Design& d) {
  Fill(d, 0xE30A17);
  Disc(d, kWhite, 0.36f, 0.5f, 0.25f);
  // A background-coloured disc shifted towards the fly cuts the white one into a crescent. In
  // heights the white disc ends at 0.79 and the cut at 0.8, so the crescent stays open on that
  // side.
  Disc(d, 0xE30A17, 0.4f, 0.5f, 0.2f);
  // A turn of minus a quarter circle points one tip at the hoist, into the opening of the
  // crescent.
  Star(d, kWhite, 0.54f, 0.5f, 0.11f, 5, 0.382f, -0.5f * std::numbers::pi_v<float>);
}
void Romania(Design& d) { VerticalBands(d, {0x002B7F, 0xFCD116, 0xCE1126}); }
void Hungary(Design& d) { HorizontalBands(d, {0xCE2939, kWhite, 0x477050}); }
void Ukraine(Design& d) { HorizontalBands(d, {0x0057B7, 0xFFD700}); }
void Russia(Design& d) { HorizontalBands(d, {kWhite, 0x0039A6, 0xD52B1E}); }
void Israel(Design& d) {
  Fill(d, kWhite);
  Box(d, 0x0038B8, 0.0f, 0.1f, 1.0f, 0.24f);
  Box(d, 0x0038B8, 0.0f, 0.76f, 1.0f, 0.9f);
  Star(d, 0x0038B8, 0.5f, 0.5f, 0.22f, 6, 0.577f);
  // A smaller star in the background colour hollows out the first one, leaving an outline.
  Star(d, kWhite, 0.5f, 0.5f, 0.16f, 6, 0.577f);
}
void Egypt(Design& d) {
  HorizontalBands(d, {0xCE1126, kWhite, kBlack});
  Disc(d, 0xC09300, 0.5f, 0.5f, 0.1f);
}
void Morocco(Design& d) {
  Fill(d, 0xC1272D);
  Star(d, 0x006233, 0.5f, 0.5f, 0.24f);
  Star(d, 0xC1272D, 0.5f, 0.5f, 0.16f);
}
void SouthAfrica(Design& d) {
  Box(d, 0xE03C31, 0.0f, 0.0f, 1.0f, 0.5f);
  Box(d, 0x001489, 0.0f, 0.5f, 1.0f, 1.0f);
  // The white pass is complete before the green starts, so no white arm crosses the green where
  // the three meet at u 0.4. The u suffix gives both pairs the same type, which a braced list in a
  // range-for requires.
  for (const auto& [rgb, width] : {std::pair{kWhite, 0.36f}, std::pair{0x007749u, 0.2f}}) {
    Band(d, rgb, {0.0f, 0.0f}, {0.4f, 0.5f}, width);
    Band(d, rgb, {0.0f, 1.0f}, {0.4f, 0.5f}, width);
    Box(d, rgb, 0.4f, 0.5f - 0.5f * width, 1.0f, 0.5f + 0.5f * width);
  }
  // The larger triangle shows only as a border along the two slanted sides of the black one, so it
  // must come first.
  Polygon(d, 0xFFB81C, {{0.0f, 0.14f}, {0.3f, 0.5f}, {0.0f, 0.86f}});
  Polygon(d, kBlack, {{0.0f, 0.22f}, {0.23f, 0.5f}, {0.0f, 0.78f}});
}
void Nigeria(Design& d) { VerticalBands(d, {0x008751, kWhite, 0x008751}); }
void Kenya(Design& d) {
  Fill(d, kWhite);
  // The white fill shows through between the boxes, from v 0.28 to 0.36 and from 0.64 to 0.72.
  Box(d, kBlack, 0.0f, 0.0f, 1.0f, 0.28f);
  Box(d, 0xBB0000, 0.0f, 0.36f, 1.0f, 0.64f);
  Box(d, 0x006600, 0.0f, 0.72f, 1.0f, 1.0f);
  Ellipse(d, kBlack, 0.5f, 0.5f, 0.1f, 0.3f);
  Ellipse(d, 0xBB0000, 0.5f, 0.5f, 0.055f, 0.26f);
}
void SaudiArabia(Design& d) {
  Fill(d, 0x006C35);
  Box(d, kWhite, 0.25f, 0.3f, 0.75f, 0.34f);
  Box(d, kWhite, 0.22f, 0.4f, 0.78f, 0.44f);
  Box(d, kWhite, 0.28f, 0.62f, 0.72f, 0.655f);
  // The tip is at v 0.6375, the middle of the bar above it in the list, so the two join into one
  // pointed shape.
  Polygon(d, kWhite, {{0.72f, 0.6f}, {0.8f, 0.6375f}, {0.72f, 0.675f}});
}
void UnitedArabEmirates(Design& d) {
  HorizontalBands(d, {0x00732F, kWhite, kBlack});
  Box(d, 0xFF0000, 0.0f, 0.0f, 0.25f, 1.0f);
}
void India(Design& d) {
  HorizontalBands(d, {0xFF9933, kWhite, 0x138808});
  Disc(d, 0x000080, 0.5f, 0.5f, 0.14f);
  Disc(d, kWhite, 0.5f, 0.5f, 0.115f);
  // An inner ratio of 0.15 thins the twelve points into spokes, which reach the inside of the ring
  // at 0.115. The last disc covers their meeting point.
  Star(d, 0x000080, 0.5f, 0.5f, 0.115f, 12, 0.15f);
  Disc(d, 0x000080, 0.5f, 0.5f, 0.03f);
}
void Pakistan(Design& d) {
  Fill(d, 0x01411C);
  Box(d, kWhite, 0.0f, 0.0f, 0.25f, 1.0f);
  Disc(d, kWhite, 0.63f, 0.5f, 0.3f);
  // Shifted up as well as towards the fly, so the crescent opens at the upper fly corner, where
  // the star goes.
  Disc(d, 0x01411C, 0.68f, 0.44f, 0.27f);
  Star(d, kWhite, 0.72f, 0.36f, 0.1f);
}
void Bangladesh(Design& d) {
  Fill(d, 0x006A4E);
  Disc(d, 0xF42A41, 0.45f, 0.5f, 0.3f);
}
void Thailand(Design& d) {
  Fill(d, 0xA51931);
  // Nested boxes make five stripes from three shapes: 1/6, 1/6, 2/6, 1/6 and 1/6 of the height.
  Box(d, kWhite, 0.0f, 1.0f / 6.0f, 1.0f, 5.0f / 6.0f);
  Box(d, 0x2D2A4A, 0.0f, 2.0f / 6.0f, 1.0f, 4.0f / 6.0f);
}
void Vietnam(Design& d) {
  Fill(d, 0xDA251D);
  Star(d, 0xFFFF00, 0.5f, 0.5f, 0.3f);
}
void Malaysia(Design& d) {
  Stripes(d, 0xCC0001, kWhite, 14);
  Box(d, 0x010066, 0.0f, 0.0f, 0.5f, 8.0f / 14.0f);
  Disc(d, 0xFFCC00, 0.2f, 0.29f, 0.2f);
  Disc(d, 0x010066, 0.235f, 0.29f, 0.165f);
  Star(d, 0xFFCC00, 0.36f, 0.29f, 0.13f, 14, 0.45f);
}
void Singapore(Design& d) {
  HorizontalBands(d, {0xEF3340, kWhite});
  Disc(d, kWhite, 0.19f, 0.25f, 0.17f);
  // The cut is in the red of the upper band and ends at v 0.405, above the seam at 0.5, so it
  // leaves no mark on the white below.
  Disc(d, 0xEF3340, 0.23f, 0.25f, 0.155f);
  for (int k = 0; k < 5; ++k) {
    // Five stars 72 degrees apart, the first straight above the centre at v 0.25 - 0.085 = 0.165.
    const glm::vec2 at = Around({0.3f, 0.25f}, 0.085f, 90.0f + 72.0f * static_cast<float>(k));
    Star(d, kWhite, at.x, at.y, 0.035f);
  }
}
void Indonesia(Design& d) { HorizontalBands(d, {0xCE1126, kWhite}); }
void Philippines(Design& d) {
  HorizontalBands(d, {0x0038A8, 0xCE1126});
  // The apex at u 0.577 is 0.866 flag heights from the hoist, which makes the triangle equilateral
  // with the flag's height as its side.
  Polygon(d, kWhite, {{0.0f, 0.0f}, {0.577f, 0.5f}, {0.0f, 1.0f}});
  Star(d, 0xFCD116, 0.19f, 0.5f, 0.15f, 8, 0.55f);
  Disc(d, 0xFCD116, 0.19f, 0.5f, 0.08f);
  for (const glm::vec2 at : {glm::vec2(0.05f, 0.1f), glm::vec2(0.05f, 0.9f), glm::vec2(0.48f, 0.5f)})
    Star(d, 0xFCD116, at.x, at.y, 0.045f);
}
void China(Design& d) {
  Fill(d, 0xEE1C25);
  Star(d, 0xFFFF00, 0.167f, 0.25f, 0.15f);
  for (const glm::vec2 at : {glm::vec2(0.333f, 0.1f), glm::vec2(0.4f, 0.2f), glm::vec2(0.4f, 0.35f),
                             glm::vec2(0.333f, 0.45f)})
    Star(d, 0xFFFF00, at.x, at.y, 0.05f);
}
void Japan(Design& d) {
  Fill(d, kWhite);
  Disc(d, 0xBC002D, 0.5f, 0.5f, 0.3f);
}
void SouthKorea(Design& d) {
  Fill(d, kWhite);
  Disc(d, 0x0047A0, 0.5f, 0.5f, 0.25f);
  // Order makes the curved divide: the upper half is painted over a full blue disc, then two discs
  // of half the radius push red below the centre line on the left and blue above it on the right.
  // They touch at the flag's centre.
  UpperHalfDisc(d, 0xCD2E3A, 0.5f, 0.5f, 0.25f);
  Disc(d, 0xCD2E3A, 0.5f - 0.125f / kAspect, 0.5f, 0.125f);
  Disc(d, 0x0047A0, 0.5f + 0.125f / kAspect, 0.5f, 0.125f);
  for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)})
    Trigram(d, corner);
}
void Taiwan(Design& d) {
  Fill(d, 0xFE0000);
  Box(d, 0x000095, 0.0f, 0.0f, 0.5f, 0.5f);
  Star(d, kWhite, 0.25f, 0.25f, 0.17f, 12, 0.6f);
  // At 0.095 this stays within the star's inner corners (0.6 x 0.17 = 0.102) and parts the rays
  // from the white disc on top.
  Disc(d, 0x000095, 0.25f, 0.25f, 0.095f);
  Disc(d, kWhite, 0.25f, 0.25f, 0.08f);
}
void Australia(Design& d) {
  Fill(d, 0x00008B);
  UnionFlag(d, {0.0f, 0.0f, 0.5f, 0.5f});
  Star(d, kWhite, 0.25f, 0.75f, 0.14f, 7, 0.45f);
  for (const glm::vec2 at : {glm::vec2(0.75f, 0.17f), glm::vec2(0.62f, 0.45f), glm::vec2(0.87f, 0.38f),
                             glm::vec2(0.75f, 0.83f)})
    Star(d, kWhite, at.x, at.y, 0.065f, 7, 0.45f);
  Star(d, kWhite, 0.81f, 0.56f, 0.035f);
}
void NewZealand(Design& d) {
  Fill(d, 0x00247D);
  UnionFlag(d, {0.0f, 0.0f, 0.5f, 0.5f});
  for (const glm::vec2 at : {glm::vec2(0.75f, 0.2f), glm::vec2(0.66f, 0.45f), glm::vec2(0.85f, 0.4f),
                             glm::vec2(0.75f, 0.8f)}) {
    // Each star is painted twice, the smaller one on top, so the larger remains as a white edge.
    Star(d, kWhite, at.x, at.y, 0.09f);
    Star(d, 0xCC142B, at.x, at.y, 0.06f);
  }
}
void Canada(Design& d) {
  Fill(d, kWhite);
  Box(d, 0xD80621, 0.0f, 0.0f, 0.25f, 1.0f);
  Box(d, 0xD80621, 0.75f, 0.0f, 1.0f, 1.0f);
  Star(d, 0xD80621, 0.5f, 0.47f, 0.3f, 11, 0.55f);
  // The bar starts at v 0.6, inside the star, whose inner corner straight below the centre is at
  // 0.635, so no gap shows between them.
  Box(d, 0xD80621, 0.49f, 0.6f, 0.51f, 0.82f);
}
void Mexico(Design& d) {
  VerticalBands(d, {0x006847, kWhite, 0xCE1126});
  Disc(d, 0x8C5A2B, 0.5f, 0.5f, 0.12f);
}
void Brazil(Design& d) {
  Fill(d, 0x009C3B);
  Polygon(d, 0xFFDF00, {{0.5f, 0.1f}, {0.93f, 0.5f}, {0.5f, 0.9f}, {0.07f, 0.5f}});
  Disc(d, 0x002776, 0.5f, 0.5f, 0.25f);
  Band(d, kWhite, {0.37f, 0.45f}, {0.63f, 0.55f}, 0.04f);
}
void Argentina(Design& d) {
  HorizontalBands(d, {0x74ACDF, kWhite, 0x74ACDF});
  Star(d, 0xF6B40E, 0.5f, 0.5f, 0.14f, 16, 0.6f);
  Disc(d, 0xF6B40E, 0.5f, 0.5f, 0.08f);
}
void Chile(Design& d) {
  Fill(d, kWhite);
  Box(d, 0xD52B1E, 0.0f, 0.5f, 1.0f, 1.0f);
  // A third of the width is 0.5 flag heights, so the canton is a square, with the star at its
  // centre.
  Box(d, 0x0039A6, 0.0f, 0.0f, 1.0f / 3.0f, 0.5f);
  Star(d, kWhite, 1.0f / 6.0f, 0.25f, 0.13f);
}
void Colombia(Design& d) {
  Fill(d, 0xFCD116);
  Box(d, 0x003893, 0.0f, 0.5f, 1.0f, 0.75f);
  Box(d, 0xCE1126, 0.0f, 0.75f, 1.0f, 1.0f);
}
void Peru(Design& d) { VerticalBands(d, {0xD91023, kWhite, 0xD91023}); }
void Venezuela(Design& d) {
  HorizontalBands(d, {0xFFCC00, 0x00247D, 0xCF142B});
  for (int k = 0; k < 8; ++k) {
    // Angles run from 160 down to 20 degrees in steps of 20, an arc from hoist to fly that is
    // symmetrical about the middle of the flag.
    const glm::vec2 at = Around({0.5f, 0.62f}, 0.26f, 160.0f - 20.0f * static_cast<float>(k));
    Star(d, kWhite, at.x, at.y, 0.04f);
  }
}
void Uruguay(Design& d) {
  Stripes(d, kWhite, 0x0038A8, 9);
  Box(d, kWhite, 0.0f, 0.0f, 0.37f, 5.0f / 9.0f);
  Star(d, 0xFCD116, 0.185f, 0.278f, 0.16f, 16, 0.6f);
  Disc(d, 0xFCD116, 0.185f, 0.278f, 0.09f);
}
void CostaRica(Design& d) {
  Fill(d, 0x002B7F);
  Box(d, kWhite, 0.0f, 1.0f / 6.0f, 1.0f, 5.0f / 6.0f);
  Box(d, 0xCE1126, 0.0f, 2.0f / 6.0f, 1.0f, 4.0f / 6.0f);
}
void Cuba(Design& d) {
  Stripes(d, 0x002A8F, kWhite, 5);
  Polygon(d, 0xCF142B, {{0.0f, 0.0f}, {0.43f, 0.5f}, {0.0f, 1.0f}});
  Star(d, kWhite, 0.15f, 0.5f, 0.15f);
}
void Iceland(Design& d) {
  Fill(d, 0x02529C);
  NordicCross(d, kWhite, 0.36f, 0.24f);
  NordicCross(d, 0xDC1E35, 0.36f, 0.12f);
}
void Estonia(Design& d) { HorizontalBands(d, {0x0072CE, kBlack, kWhite}); }

using Painter = void (*)(Design&);
// The size must match the number of rows: more would not compile, and fewer would leave pairs with
// an empty code and a null painter. Keep codes unique, since Find stops at the first match.
constexpr std::array<std::pair<std::string_view, Painter>, 60> kDesigns{{
    {"US", UnitedStates}, {"GB", UnitedKingdom}, {"DE", Germany},     {"FR", France},
    {"ES", Spain},        {"IT", Italy},         {"PT", Portugal},    {"NL", Netherlands},
    {"BE", Belgium},      {"SE", Sweden},        {"NO", Norway},      {"DK", Denmark},
    {"FI", Finland},      {"PL", Poland},        {"CZ", Czechia},     {"AT", Austria},
    {"CH", Switzerland},  {"IE", Ireland},       {"GR", Greece},      {"TR", Turkey},
    {"RO", Romania},      {"HU", Hungary},       {"UA", Ukraine},     {"RU", Russia},
    {"IL", Israel},       {"EG", Egypt},         {"MA", Morocco},     {"ZA", SouthAfrica},
    {"NG", Nigeria},      {"KE", Kenya},         {"SA", SaudiArabia}, {"AE", UnitedArabEmirates},
    {"IN", India},        {"PK", Pakistan},      {"BD", Bangladesh},  {"TH", Thailand},
    {"VN", Vietnam},      {"MY", Malaysia},      {"SG", Singapore},   {"ID", Indonesia},
    {"PH", Philippines},  {"CN", China},         {"JP", Japan},       {"KR", SouthKorea},
    {"TW", Taiwan},       {"AU", Australia},     {"NZ", NewZealand},  {"CA", Canada},
    {"MX", Mexico},       {"BR", Brazil},        {"AR", Argentina},   {"CL", Chile},
    {"CO", Colombia},     {"PE", Peru},          {"VE", Venezuela},   {"UY", Uruguay},
    {"CR", CostaRica},    {"CU", Cuba},          {"IS", Iceland},     {"EE", Estonia},
}};

}  // namespace

// A linear search with an exact, case-sensitive comparison: "US" is found, "us" gives nullopt.
// Each call builds a new design, which the caller owns.
std::optional<FlagDesign> FlagDesigns::Find(std::string_view id) {
  for (const auto& [code, paint] : kDesigns) {
    if (code != id) continue;
    FlagDesign design;
    paint(design);
    return design;
  }
  return std::nullopt;
}

}  // namespace engine
