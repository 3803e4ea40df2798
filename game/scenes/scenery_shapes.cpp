/*
 * Builds the low-poly props from lathes, slabs, boxes and extrusions, and appends their geometry
 * to the MeshBuilder the caller passes in. Props that take a turn are mostly modelled around the
 * origin and then moved as a whole by Placed; the simpler ones add the caller's position straight
 * to their parts. Ball and Post are the building blocks that many of the others share. No state is
 * kept between calls, so a palm's trunk and crown fit together only if PalmTop gets the same
 * position, height and turn as PalmTrunk. Most proportions follow the size or height passed in,
 * while some thin parts have a fixed thickness in world units.
 */
#include "game/scenes/scenery_shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace game {
namespace {

using Builder = engine::MeshBuilder;
using engine::LathePoint;

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// The product scales a point first, then turns it, then moves it. An uneven scale therefore
// stretches a prop along its own axes and turns with it, and the position itself is not scaled.
glm::mat4 Placement(glm::vec3 at, float turn, glm::vec3 scale = glm::vec3(1.0f)) {
  return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), at), glm::radians(turn), kUp), scale);
}

// Builds a part around the origin, then moves it into place.
template <class F>
void Placed(Builder& b, const glm::mat4& placement, F&& build) {
  // The mark has to be taken before build runs, so that the transform covers what build adds and
  // leaves earlier props where they are. Calls may nest, as in Gift: a ribbon loop is first placed
  // on the box, then carried along by the box's own placement.
  const engine::MeshBuilderMark mark = b.Here();
  build();
  b.Transform(mark, placement);
}

// The profile of a ball of that radius standing on the origin, from its bottom to its top.
std::vector<LathePoint> BallProfile(float radius, int stacks) {
  std::vector<LathePoint> profile;
  for (int k = 0; k <= stacks; ++k) {
    // The angle runs from -90 to 90 degrees and gives stacks + 1 points; stacks divides, so it
    // must be at least 1. With radius 1 and 4 stacks the points are about (0, 0), (0.71, 0.29),
    // (1, 1), (0.71, 1.71) and (0, 2).
    const float angle = glm::pi<float>() * (static_cast<float>(k) / static_cast<float>(stacks) - 0.5f);
    profile.push_back({radius * std::cos(angle), radius + radius * std::sin(angle)});
  }
  return profile;
}

// A plain upright post, flat-shaded, for stems, poles and trunks.
void Post(Builder& b, glm::vec3 at, float radius, float height, glm::vec4 tint, int sides = 6) {
  // The profile starts and ends on the axis, which closes the post at both ends. At the top it has
  // narrowed to 85% of radius.
  b.AddFacetedLathe({{0.0f, 0.0f}, {radius, 0.0f}, {radius * 0.85f, height}, {0.0f, height}}, sides, at, tint);
}

}  // namespace

// [SECTION] ground and stone

void SceneryShapes::Rock(Builder& b, glm::vec3 at, float radius, float height, glm::vec4 tint, float turn) {
  // The uneven stretch makes radius a nominal size: a radius of 1 reaches up to 1.25 along the
  // rock's own x and 0.9 along its z, before the turn.
  Placed(b, Placement(at, turn, {1.25f, 1.0f, 0.9f}), [&] {
    b.AddFacetedLathe({{0.0f, 0.0f},
                       {radius, 0.0f},
                       {radius * 0.95f, height * 0.4f},
                       {radius * 0.6f, height * 0.85f},
                       {radius * 0.2f, height},
                       {0.0f, height}},
                      6, glm::vec3(0.0f), tint);
  });
}

void SceneryShapes::Mound(Builder& b, glm::vec3 at, float radius, float height, glm::vec4 tint, float turn) {
  // The depth is squashed to 0.6 of the width, so turn decides which way the long side of the hill
  // faces.
  Placed(b, Placement(at, turn, {1.0f, 1.0f, 0.6f}), [&] {
    b.AddFacetedLathe({{0.0f, 0.0f},
                       {radius, 0.0f},
                       {radius * 0.78f, height * 0.5f},
                       {radius * 0.42f, height * 0.9f},
                       {0.0f, height}},
                      8, glm::vec3(0.0f), tint);
  });
}

void SceneryShapes::Mesa(Builder& b, glm::vec3 at, float radius, float height, glm::vec4 sides, glm::vec4 top,
                         float turn) {
  Placed(b, Placement(at, turn, {1.2f, 1.0f, 0.85f}), [&] {
    // This profile stops at the rim instead of running in to the axis, which leaves the top open
    // for the cap below in its own tint. The cap must keep the same rim radius, height and seven
    // sides, or a gap opens between them.
    b.AddFacetedLathe({{0.0f, 0.0f},
                       {radius, 0.0f},
                       {radius * 0.9f, height * 0.45f},
                       {radius * 0.86f, height * 0.55f},
                       {radius * 0.78f, height}},
                      7, glm::vec3(0.0f), sides);
    b.AddFacetedLathe({{radius * 0.78f, height}, {0.0f, height}}, 7, glm::vec3(0.0f), top);
  });
}

void SceneryShapes::IceSpire(Builder& b, glm::vec3 at, float radius, float height, glm::vec4 tint, float turn) {
  Placed(b, Placement(at, turn), [&] {
    b.AddFacetedLathe({{0.0f, 0.0f}, {radius, 0.0f}, {radius * 0.7f, height * 0.55f}, {0.0f, height}}, 5,
                      glm::vec3(0.0f), tint);
  });
}

// [SECTION] plants

void SceneryShapes::Ball(Builder& b, glm::vec3 centre, float radius, glm::vec4 tint) {
  // BallProfile stands on the origin, so the lathe is set one radius below the wanted centre.
  b.AddFacetedLathe(BallProfile(radius, 4), 7, centre - glm::vec3(0.0f, radius, 0.0f), tint);
}

void SceneryShapes::RoundTree(Builder& b, glm::vec3 at, float height, glm::vec4 foliage, glm::vec4 bark) {
  // The canopy is centred on the top of the trunk and its radius is what the trunk was shortened
  // by, so the tree ends at height. For height 2 the trunk is 1.4 tall, the canopy's radius 0.6
  // and the top at 2.0.
  const float canopy = height * 0.3f;
  Post(b, at, height * 0.06f, height - canopy, bark);
  Ball(b, at + glm::vec3(0.0f, height - canopy, 0.0f), canopy, foliage);
}

void SceneryShapes::Pine(Builder& b, glm::vec3 at, float height, glm::vec4 foliage, glm::vec4 bark,
                         glm::vec4 snowTint) {
  // The trunk ends at 0.3 of the height, inside the lowest tier, which spans 0.18 to 0.6.
  Post(b, at, height * 0.05f, height * 0.3f, bark);
  // Three tiers, each narrower and higher than the one below.
  for (int tier = 0; tier < 3; ++tier) {
    const float k = static_cast<float>(tier);
    // As fractions of height the tiers start at 0.18, 0.42 and 0.66 and end at 0.6, 0.78 and 0.96.
    // Each upper tier starts below the tip of the one beneath it, so no gap shows between them,
    // and the whole tree stays a little short of height.
    const float base = height * (0.18f + 0.24f * k);
    const float tall = height * (0.42f - 0.06f * k);
    const float radius = height * (0.3f - 0.06f * k);
    const glm::vec3 offset = at + glm::vec3(0.0f, base, 0.0f);
    b.AddFacetedLathe({{0.0f, 0.0f}, {radius, 0.0f}, {radius * 0.45f, tall * 0.55f}}, 7, offset, foliage);
    // The cap takes over at the ring where the foliage stops, so both lathes need the same radius,
    // height and side count there.
    b.AddFacetedLathe({{radius * 0.45f, tall * 0.55f}, {0.0f, tall}}, 7, offset, snowTint);
  }
}

namespace {

constexpr int kPalmRings = 5;
constexpr float kPalmBendDegrees = 4.0f;

// Where ring i of a palm trunk starts (ring kPalmRings is the top): each ring leans a little
// further over towards +x than the one below.
glm::mat4 PalmRing(glm::vec3 at, float height, float turn, int ring) {
  // Each step climbs one ring along the current frame and then tips it 4 degrees, so the leans add
  // up: ring 0 stands upright and the top frame leans 20 degrees. Height is measured along the
  // bent trunk. With no turn, a trunk of height 3 ends about 0.42 towards +x and 2.96 up.
  glm::mat4 frame = Placement(at, turn);
  for (int i = 0; i < ring; ++i)
    frame = frame * glm::translate(glm::mat4(1.0f), {0.0f, height / kPalmRings, 0.0f}) *
            glm::rotate(glm::mat4(1.0f), glm::radians(-kPalmBendDegrees), {0.0f, 0.0f, 1.0f});
  return frame;
}

}  // namespace

// Takes the origin of the frame one past the last ring, which is where PalmTrunk's last ring ends.
// Both walk the same PalmRing steps, so a change to the bend keeps the crown on the trunk.
glm::vec3 SceneryShapes::PalmTop(glm::vec3 at, float height, float turn) {
  return glm::vec3(PalmRing(at, height, turn, kPalmRings) * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

void SceneryShapes::PalmTrunk(Builder& b, glm::vec3 at, float height, glm::vec4 bark, float turn) {
  const float ring = height / kPalmRings;
  for (int i = 0; i < kPalmRings; ++i) {
    // The thickness is in world units whatever the height, from 0.17 at the foot to 0.098 for the
    // last ring's base. A ring narrows to 88%, so the first ends at about 0.150 where the next
    // begins at 0.152. The rings have no end caps.
    const float radius = 0.17f - 0.018f * static_cast<float>(i);
    Placed(b, PalmRing(at, height, turn, i),
           [&] { b.AddFacetedLathe({{radius, 0.0f}, {radius * 0.88f, ring}}, 6, glm::vec3(0.0f), bark); });
  }
}

void SceneryShapes::PalmCrown(Builder& b, glm::vec3 top, glm::vec4 leaves, glm::vec4 nuts) {
  constexpr int kFronds = 7;
  for (int i = 0; i < kFronds; ++i) {
    const float around = 360.0f * static_cast<float>(i) / kFronds;
    // A frond: a long thin leaf from the top, tipped down.
    const glm::mat4 frond = glm::rotate(glm::rotate(glm::translate(glm::mat4(1.0f), top), glm::radians(around), kUp),
                                        glm::radians(28.0f), {0.0f, 0.0f, -1.0f});
    // The slab is centred at half its length, so its inner end sits on the top and the tip acts as
    // the free end. Tipped 28 degrees, a frond reaches about 1.24 out and 0.66 down, whatever the
    // palm's height.
    Placed(b, frond, [&] { b.AddSlab({0.7f, 0.0f, 0.0f}, {1.4f, 0.05f, 0.38f}, leaves, leaves); });
  }
  // The nuts hang 0.2 below the point where the fronds meet.
  Ball(b, top + glm::vec3(0.12f, -0.2f, 0.0f), 0.11f, nuts);
  Ball(b, top + glm::vec3(-0.08f, -0.2f, 0.1f), 0.11f, nuts);
}

void SceneryShapes::Cactus(Builder& b, glm::vec3 at, float height, glm::vec4 tint, float turn) {
  const float r = height * 0.09f;
  Placed(b, Placement(at, turn), [&] {
    b.AddFacetedLathe({{0.0f, 0.0f}, {r, 0.0f}, {r, height - r}, {r * 0.5f, height - r * 0.15f}, {0.0f, height}}, 7,
                      glm::vec3(0.0f), tint);
    // Two arms, out sideways and up, at different heights.
    for (const float side : {-1.0f, 1.0f}) {
      // The -x arm leaves the trunk at 0.4 of the height, the +x arm at 0.55.
      const float elbow = height * (side < 0.0f ? 0.4f : 0.55f);
      const float reach = height * 0.22f;
      // The level part runs from the column's radius out to r + reach, where the upright part
      // stands. For height 2, r is 0.18 and reach 0.44, which puts the uprights 0.62 from the
      // middle.
      b.AddSlab({side * (r + reach * 0.5f), elbow, 0.0f}, {reach, r * 1.4f, r * 1.4f}, tint, tint);
      // The upright starts at the level part's underside, half of its 1.4 r thickness below the
      // elbow, so the corner is filled.
      b.AddFacetedLathe({{0.0f, 0.0f}, {r * 0.75f, 0.0f}, {r * 0.75f, height * 0.25f}, {0.0f, height * 0.28f}}, 6,
                        {side * (r + reach), elbow - r * 0.7f, 0.0f}, tint);
    }
  });
}

void SceneryShapes::Bush(Builder& b, glm::vec3 at, float radius, glm::vec4 tint) {
  // The three balls sink 0.2 to 0.3 of the bush's radius below at.y, so they meet the ground in a
  // broad patch rather than at a point.
  Ball(b, at + glm::vec3(0.0f, radius * 0.7f, 0.0f), radius, tint);
  Ball(b, at + glm::vec3(radius * 0.8f, radius * 0.5f, radius * 0.1f), radius * 0.7f, tint);
  Ball(b, at + glm::vec3(-radius * 0.75f, radius * 0.45f, -radius * 0.1f), radius * 0.65f, tint);
}

void SceneryShapes::Flower(Builder& b, glm::vec3 at, float height, glm::vec4 stem, glm::vec4 bloom) {
  // Only the length of the stem follows height; its thickness and the bloom keep their size in
  // world units.
  b.AddBox(at + glm::vec3(0.0f, height * 0.5f, 0.0f), {0.04f, height, 0.04f}, stem);
  b.AddSlab(at + glm::vec3(0.0f, height, 0.0f), {0.2f, 0.08f, 0.2f}, bloom, bloom);
}

void SceneryShapes::Tuft(Builder& b, glm::vec3 at, float height, glm::vec4 tint, float turn) {
  for (int i = 0; i < 3; ++i) {
    // The blades share one foot and stand 120 degrees apart. The lean is applied within each
    // blade's own turned frame, so they spread in three directions instead of tipping the same
    // way.
    const float around = turn + 120.0f * static_cast<float>(i);
    const glm::mat4 blade = glm::rotate(glm::rotate(glm::translate(glm::mat4(1.0f), at), glm::radians(around), kUp),
                                        glm::radians(18.0f), {0.0f, 0.0f, 1.0f});
    Placed(b, blade, [&] { b.AddSlab({0.0f, height * 0.5f, 0.0f}, {0.05f, height, 0.09f}, tint, tint); });
  }
}

// [SECTION] made things

void SceneryShapes::Fence(Builder& b, glm::vec3 from, glm::vec3 to, float height, float spacing, glm::vec4 tint) {
  // Length is taken along x alone and the rails are boxes lying along x, so from and to should
  // share y and z, with from at the smaller x. Spacing must be above zero, since it divides.
  const float length = to.x - from.x;
  // Rounding down makes the gaps at least as wide as spacing when it fits: length 7 at spacing 2
  // gives 4 posts about 2.33 apart. The minimum of two keeps a post at both ends and posts - 1
  // from being zero below.
  const int posts = std::max(2, static_cast<int>(std::floor(length / spacing)) + 1);
  for (int i = 0; i < posts; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(posts - 1);
    b.AddBox(glm::mix(from, to, t) + glm::vec3(0.0f, height * 0.5f, 0.0f), {0.12f, height, 0.12f}, tint);
  }
  const glm::vec3 middle = (from + to) * 0.5f;
  for (const float rail : {0.45f, 0.8f})
    b.AddBox(middle + glm::vec3(0.0f, height * rail, 0.0f), {length, 0.07f, 0.05f}, tint);
}

void SceneryShapes::Umbrella(Builder& b, glm::vec3 at, float height, glm::vec4 canopy, glm::vec4 pole) {
  Post(b, at, 0.04f, height, pole);
  // The canopy rises from 0.82 to 1.02 of the height, so its tip just covers the end of the pole.
  b.AddFacetedLathe({{0.0f, 0.0f}, {height * 0.5f, 0.0f}, {0.0f, height * 0.2f}}, 8,
                    at + glm::vec3(0.0f, height * 0.82f, 0.0f), canopy);
}

void SceneryShapes::Sandcastle(Builder& b, glm::vec3 at, float size, glm::vec4 sand, glm::vec4 flag) {
  b.AddSlab(at + glm::vec3(0.0f, size * 0.2f, 0.0f), {size * 1.4f, size * 0.4f, size}, sand, sand);
  // The side towers stand on the ground and pass through the base. They reach 0.77 of size from
  // the middle where the base ends at 0.7, so they bulge out of its ends.
  for (const float x : {-0.55f, 0.55f}) {
    const glm::vec3 tower = at + glm::vec3(x * size, 0.0f, 0.0f);
    b.AddFacetedLathe({{0.0f, 0.0f}, {size * 0.22f, 0.0f}, {size * 0.2f, size * 0.7f}, {0.0f, size * 0.72f}}, 6, tower,
                      sand);
  }
  b.AddFacetedLathe({{0.0f, 0.0f}, {size * 0.28f, 0.0f}, {size * 0.25f, size * 0.8f}, {0.0f, size * 1.0f}}, 6, at, sand);
  // The pole starts at 0.975 of size, slightly inside the keep's tip at 1.0, so it does not float.
  // The flag's inner edge lies on the pole's centre line.
  b.AddBox(at + glm::vec3(0.0f, size * 1.15f, 0.0f), {0.03f, size * 0.35f, 0.03f}, sand);
  b.AddBox(at + glm::vec3(size * 0.1f, size * 1.25f, 0.0f), {size * 0.2f, size * 0.12f, 0.02f}, flag);
}

void SceneryShapes::Starfish(Builder& b, glm::vec3 at, float radius, glm::vec4 tint, float turn) {
  for (int i = 0; i < 5; ++i) {
    const float around = turn + 72.0f * static_cast<float>(i);
    Placed(b, Placement(at, around), [&] {
      // An arm runs from the centre out to radius and rests on at.y. The arms overlap in the
      // middle with their tops level, which does not show because they share one tint.
      b.AddSlab({radius * 0.5f, 0.03f, 0.0f}, {radius, 0.06f, radius * 0.32f}, tint, tint);
    });
  }
}

void SceneryShapes::StripedTower(Builder& b, glm::vec3 at, float radius, float height, int bands, glm::vec4 first,
                                 glm::vec4 second) {
  // With bands of zero or less the loop adds nothing.
  const float band = height / static_cast<float>(bands);
  for (int i = 0; i < bands; ++i) {
    const float k0 = static_cast<float>(i) / static_cast<float>(bands);
    const float k1 = static_cast<float>(i + 1) / static_cast<float>(bands);
    // The radius falls in a straight line to 65% at the top, and a band's upper radius equals the
    // next one's lower radius, so they meet. With radius 1 and 4 bands the rings are 1, 0.9125,
    // 0.825, 0.7375 and 0.65.
    const float r0 = radius * (1.0f - 0.35f * k0);
    const float r1 = radius * (1.0f - 0.35f * k1);
    std::vector<LathePoint> profile;
    // Only the outer ends of the tower are closed; a cap between two bands would be hidden inside.
    // A tower of one band gets both caps.
    if (i == 0) profile.push_back({0.0f, 0.0f});
    profile.push_back({r0, 0.0f});
    profile.push_back({r1, band});
    if (i == bands - 1) profile.push_back({0.0f, band});
    b.AddFacetedLathe(profile, 8, at + glm::vec3(0.0f, band * static_cast<float>(i), 0.0f), i % 2 == 0 ? first : second);
  }
}

void SceneryShapes::Igloo(Builder& b, glm::vec3 at, float radius, glm::vec4 snow, glm::vec4 door, float turn) {
  Placed(b, Placement(at, turn), [&] {
    std::vector<LathePoint> dome;
    for (int k = 0; k <= 3; ++k) {
      const float angle = glm::half_pi<float>() * static_cast<float>(k) / 3.0f;
      dome.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    // The arc starts at the rim, so a point on the axis goes in front of it to close the floor.
    dome.insert(dome.begin(), {0.0f, 0.0f});
    b.AddFacetedLathe(dome, 8, glm::vec3(0.0f), snow);
    // The door is on the -z side, which faces the board for a prop beyond the far edge with no
    // turn. Its front stands 0.1 of the radius out from the dome's foot.
    b.AddSlab({0.0f, radius * 0.3f, -radius * 0.95f}, {radius * 0.55f, radius * 0.6f, radius * 0.3f}, door, door);
  });
}

void SceneryShapes::Gift(Builder& b, glm::vec3 at, glm::vec3 size, glm::vec4 paper, glm::vec4 ribbon, float turn) {
  Placed(b, Placement(at, turn), [&] {
    b.AddSlab({0.0f, size.y * 0.5f, 0.0f}, size, paper, paper);
    // The ribbons stand a hair proud of the paper so that they win the depth test.
    const glm::vec3 proud = size + glm::vec3(0.02f);
    // The extra 0.02 is shared between opposite faces, so a ribbon stands out 0.01 on each.
    b.AddSlab({0.0f, size.y * 0.5f, 0.0f}, {size.x * 0.18f, proud.y, proud.z}, ribbon, ribbon);
    b.AddSlab({0.0f, size.y * 0.5f, 0.0f}, {proud.x, proud.y, size.z * 0.18f}, ribbon, ribbon);
    for (const float side : {-1.0f, 1.0f}) {
      // The loops start either side of the middle and lean 35 degrees inwards, towards each other.
      const glm::mat4 loop = glm::rotate(glm::translate(glm::mat4(1.0f), {side * size.x * 0.12f, size.y, 0.0f}),
                                         glm::radians(side * 35.0f), {0.0f, 0.0f, 1.0f});
      Placed(b, loop, [&] { b.AddSlab({0.0f, size.y * 0.1f, 0.0f}, {size.x * 0.08f, size.y * 0.25f, size.z * 0.3f}, ribbon, ribbon); });
    }
  });
}

void SceneryShapes::Lollipop(Builder& b, glm::vec3 at, float height, glm::vec4 candy, glm::vec4 stick) {
  Post(b, at, 0.04f, height, stick);
  std::vector<glm::vec2> disc;
  constexpr int kCorners = 12;
  const float radius = height * 0.28f;
  for (int i = 0; i < kCorners; ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / kCorners;
    disc.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  // Height is the length of the stick, not of the whole prop. The disc's lower edge overlaps the
  // stick by a fifth of its radius, and its top comes to about 1.5 times height: for height 2 the
  // radius is 0.56 and the top about 3.01.
  b.AddExtrusion(disc, 0.12f, at + glm::vec3(0.0f, height + radius * 0.8f, 0.0f), candy);
}

// [SECTION] animals

void SceneryShapes::Sheep(Builder& b, glm::vec3 at, float size, glm::vec4 wool, glm::vec4 face, float turn) {
  Placed(b, Placement(at, turn), [&] {
    for (const float x : {-0.25f, 0.25f})
      for (const float z : {-0.15f, 0.15f}) b.AddBox({x * size, size * 0.15f, z * size}, {0.08f, size * 0.3f, 0.08f}, face);
    Ball(b, {0.0f, size * 0.55f, 0.0f}, size * 0.38f, wool);
    // The head marks the front, so a sheep with no turn faces +x; a turn of 90 makes it face -z.
    Ball(b, {size * 0.45f, size * 0.65f, 0.0f}, size * 0.17f, face);
  });
}

void SceneryShapes::Penguin(Builder& b, glm::vec3 at, float size, glm::vec4 back, glm::vec4 belly, glm::vec4 beak,
                            float turn) {
  Placed(b, Placement(at, turn), [&] {
    b.AddFacetedLathe({{0.0f, 0.0f}, {size * 0.28f, 0.0f}, {size * 0.3f, size * 0.4f}, {size * 0.18f, size * 0.85f},
                       {0.0f, size}},
                      7, glm::vec3(0.0f), back);
    // The belly ball is pushed towards -z so that it breaks through the body on the front and
    // stays hidden at the back. With no turn the penguin therefore faces -z, unlike the sheep.
    Ball(b, {0.0f, size * 0.38f, -size * 0.1f}, size * 0.24f, belly);
    b.AddSlab({0.0f, size * 0.78f, -size * 0.22f}, {size * 0.1f, size * 0.06f, size * 0.14f}, beak, beak);
  });
}

// [SECTION] parts that move on their own

void SceneryShapes::Sails(Builder& b, float length, glm::vec4 sail, glm::vec4 hub) {
  for (int i = 0; i < 4; ++i) {
    const glm::mat4 arm = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f * static_cast<float>(i)), {0.0f, 0.0f, 1.0f});
    Placed(b, arm, [&] {
      b.AddBox({0.0f, length * 0.5f, 0.0f}, {0.06f, length, 0.06f}, hub);
      // The sail lies to one side of its arm. Turning the pair together puts it on the same side
      // of all four arms, as on a pinwheel.
      b.AddBox({length * 0.12f, length * 0.6f, 0.02f}, {length * 0.22f, length * 0.75f, 0.03f}, sail);
    });
  }
  Ball(b, {0.0f, 0.0f, -0.05f}, length * 0.1f, hub);
}

void SceneryShapes::Star(Builder& b, float radius, float depth, glm::vec4 tint) {
  // A star's outline is concave, so it is put together from convex pieces: a pentagon through the
  // five notches and a triangle on each of its sides. The first point faces straight up.
  const float inner = radius * 0.45f;
  std::vector<glm::vec2> pentagon;
  for (int i = 0; i < 5; ++i) {
    const float point = glm::half_pi<float>() + glm::two_pi<float>() * static_cast<float>(i) / 5.0f;
    const float notch = point + glm::pi<float>() / 5.0f;
    pentagon.push_back(inner * glm::vec2(std::cos(notch), std::sin(notch)));
    // This is the notch before the current point, 72 degrees back from the one after it, so
    // neighbouring triangles share a corner.
    const glm::vec2 left = inner * glm::vec2(std::cos(notch - glm::two_pi<float>() / 5.0f),
                                             std::sin(notch - glm::two_pi<float>() / 5.0f));
    const glm::vec2 right = inner * glm::vec2(std::cos(notch), std::sin(notch));
    b.AddExtrusion({left, right, radius * glm::vec2(std::cos(point), std::sin(point))}, depth, glm::vec3(0.0f), tint);
  }
  b.AddExtrusion(pentagon, depth, glm::vec3(0.0f), tint);
}

void SceneryShapes::Lamp(Builder& b, float size, glm::vec4 housing, glm::vec4 light) {
  b.AddSlab({0.0f, size * 0.5f, 0.0f}, glm::vec3(size), housing, housing);
  // Both z faces get a pane, so a turning lamp shows its light twice per full turn. The panes
  // stick out past the housing to stay visible.
  b.AddSlab({0.0f, size * 0.5f, size * 0.52f}, {size * 0.8f, size * 0.7f, 0.04f}, light, light);
  b.AddSlab({0.0f, size * 0.5f, -size * 0.52f}, {size * 0.8f, size * 0.7f, 0.04f}, light, light);
  b.AddFacetedLathe({{0.0f, 0.0f}, {size * 0.75f, 0.0f}, {0.0f, size * 0.55f}}, 8, {0.0f, size, 0.0f}, housing);
}

void SceneryShapes::Crystal(Builder& b, float radius, float height, glm::vec4 tint) {
  // The profile goes from the axis straight to its widest ring, so the crystal stands on a lower
  // tip at the origin instead of a flat base.
  b.AddFacetedLathe({{0.0f, 0.0f}, {radius, height * 0.35f}, {radius * 0.8f, height * 0.6f}, {0.0f, height}}, 6,
                    glm::vec3(0.0f), tint);
}

void SceneryShapes::AirBalloon(Builder& b, float size, glm::vec4 envelope, glm::vec4 stripe, glm::vec4 basket) {
  b.AddSlab({0.0f, size * 0.12f, 0.0f}, {size * 0.3f, size * 0.24f, size * 0.3f}, basket, basket);
  for (const float x : {-0.12f, 0.12f})
    b.AddBox({x * size, size * 0.42f, 0.0f}, {0.02f, size * 0.36f, 0.02f}, basket);
  const glm::vec3 base{0.0f, size * 0.6f, 0.0f};
  // The three profiles share their end rings and use the same eight sides, so the stripe joins
  // without a seam gap. The mouth is left open. From the basket's underside at the origin the
  // whole balloon is twice size tall.
  const std::vector<LathePoint> lower{{size * 0.1f, 0.0f}, {size * 0.38f, size * 0.35f}, {size * 0.5f, size * 0.7f}};
  const std::vector<LathePoint> band{{size * 0.5f, size * 0.7f}, {size * 0.5f, size * 0.95f}};
  const std::vector<LathePoint> upper{{size * 0.5f, size * 0.95f}, {size * 0.38f, size * 1.25f}, {0.0f, size * 1.4f}};
  b.AddFacetedLathe(lower, 8, base, envelope);
  b.AddFacetedLathe(band, 8, base, stripe);
  b.AddFacetedLathe(upper, 8, base, envelope);
}

void SceneryShapes::Balloons(Builder& b, float size, glm::vec4 first, glm::vec4 second, glm::vec4 third,
                             glm::vec4 string) {
  const glm::vec3 heads[3] = {{-0.3f * size, 1.0f * size, 0.0f}, {0.25f * size, 1.15f * size, 0.05f},
                              {0.0f, 1.35f * size, -0.1f}};
  const glm::vec4 tints[3] = {first, second, third};
  for (int i = 0; i < 3; ++i) {
    Ball(b, heads[i], size * 0.26f, tints[i]);
    // A string straight from the knot to the balloon.
    const glm::vec3 knot = heads[i] - glm::vec3(0.0f, size * 0.26f, 0.0f);
    // The vector called knot points from the origin, where the strings meet, to the balloon's
    // underside. Size must be above zero, or a length can be zero and the division fails.
    const float length = glm::length(knot);
    const glm::vec3 dir = knot / length;
    // Turning +y by an angle about z gives (-sin, cos), hence the negated x. For the first balloon
    // at size 1 the underside is at (-0.3, 0.74), which gives about 22 degrees, leaning towards
    // -x.
    const glm::mat4 along = glm::rotate(glm::mat4(1.0f), std::atan2(-dir.x, dir.y), {0.0f, 0.0f, 1.0f});
    Placed(b, along, [&] { b.AddBox({0.0f, length * 0.5f, 0.0f}, {0.02f, length, 0.02f}, string); });
  }
}

void SceneryShapes::Cloud(Builder& b, float size, glm::vec4 tint) {
  // Size is a scale rather than the width: the overlapping balls together span about 2.3 times
  // size along x.
  Ball(b, {0.0f, 0.0f, 0.0f}, size * 0.6f, tint);
  Ball(b, {size * 0.7f, -size * 0.15f, 0.1f}, size * 0.45f, tint);
  Ball(b, {-size * 0.75f, -size * 0.2f, -0.05f}, size * 0.42f, tint);
  Ball(b, {size * 0.2f, size * 0.25f, -size * 0.3f}, size * 0.4f, tint);
}

void SceneryShapes::Pennant(Builder& b, float length, glm::vec4 tint) {
  // The edge at the pole lies on x = 0 and the shape is symmetric about y = 0, so a half turn
  // about y, as the right finish pole uses, flies it towards -x without moving that edge.
  b.AddExtrusion({{0.0f, -length * 0.3f}, {length, 0.0f}, {0.0f, length * 0.3f}}, 0.03f, glm::vec3(0.0f), tint);
}

}  // namespace game
