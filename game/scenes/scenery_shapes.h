#pragma once
// SceneryShapes: the low-poly props the backgrounds are made of — rocks, hills, trees, palms,
// cacti, mesas, fences, towers, animals, presents — each added to a MeshBuilder standing on
// the ground at `at` (its y is the ground's height) and tinted through vertex tints, so that a
// whole piece of scenery is one mesh drawn with one white material. Sizes are world units;
// `turn` turns a prop about the vertical, in degrees, so that copies do not look stamped.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh_builder.h"

namespace game {

class SceneryShapes {
 public:
  using Builder = engine::MeshBuilder;

  // [SECTION] ground and stone
  static void Rock(Builder& b, glm::vec3 at, float radius, float height, glm::vec4 tint, float turn);
  // A low rounded hill, longer across (x) than deep.
  static void Mound(Builder& b, glm::vec3 at, float radius, float height, glm::vec4 tint, float turn);
  // A flat-topped rock tower whose top catches the light in topTint.
  static void Mesa(Builder& b, glm::vec3 at, float radius, float height, glm::vec4 sides, glm::vec4 top, float turn);
  static void IceSpire(Builder& b, glm::vec3 at, float radius, float height, glm::vec4 tint, float turn);

  // [SECTION] plants
  // A ball of faces, for canopies, bushes and balloons.
  static void Ball(Builder& b, glm::vec3 centre, float radius, glm::vec4 tint);
  static void RoundTree(Builder& b, glm::vec3 at, float height, glm::vec4 foliage, glm::vec4 bark);
  // Three cones of needles, each capped with snowTint (the foliage again for no snow).
  static void Pine(Builder& b, glm::vec3 at, float height, glm::vec4 foliage, glm::vec4 bark, glm::vec4 snowTint);
  // A trunk that leans over towards +x (turned by `turn`), `height` tall; PalmCrown makes the
  // fronds for its top, which PalmTop says where it is.
  static void PalmTrunk(Builder& b, glm::vec3 at, float height, glm::vec4 bark, float turn);
  static glm::vec3 PalmTop(glm::vec3 at, float height, float turn);
  static void PalmCrown(Builder& b, glm::vec3 top, glm::vec4 leaves, glm::vec4 nuts);
  static void Cactus(Builder& b, glm::vec3 at, float height, glm::vec4 tint, float turn);
  static void Bush(Builder& b, glm::vec3 at, float radius, glm::vec4 tint);
  static void Flower(Builder& b, glm::vec3 at, float height, glm::vec4 stem, glm::vec4 bloom);
  static void Tuft(Builder& b, glm::vec3 at, float height, glm::vec4 tint, float turn);

  // [SECTION] made things
  // Posts every `spacing` from `from` to `to` (along x), with two rails.
  static void Fence(Builder& b, glm::vec3 from, glm::vec3 to, float height, float spacing, glm::vec4 tint);
  static void Umbrella(Builder& b, glm::vec3 at, float height, glm::vec4 canopy, glm::vec4 pole);
  static void Sandcastle(Builder& b, glm::vec3 at, float size, glm::vec4 sand, glm::vec4 flag);
  static void Starfish(Builder& b, glm::vec3 at, float radius, glm::vec4 tint, float turn);
  // A tapering tower with bands of the two tints, `bands` of them, up to `height`.
  static void StripedTower(Builder& b, glm::vec3 at, float radius, float height, int bands, glm::vec4 first,
                           glm::vec4 second);
  static void Igloo(Builder& b, glm::vec3 at, float radius, glm::vec4 snow, glm::vec4 door, float turn);
  static void Gift(Builder& b, glm::vec3 at, glm::vec3 size, glm::vec4 paper, glm::vec4 ribbon, float turn);
  static void Lollipop(Builder& b, glm::vec3 at, float height, glm::vec4 candy, glm::vec4 stick);

  // [SECTION] animals
  static void Sheep(Builder& b, glm::vec3 at, float size, glm::vec4 wool, glm::vec4 face, float turn);
  static void Penguin(Builder& b, glm::vec3 at, float size, glm::vec4 back, glm::vec4 belly, glm::vec4 beak,
                      float turn);

  // [SECTION] parts that move on their own (built around their own origin)
  // Four sails in the xy plane turning about z, each `length` long.
  static void Sails(Builder& b, float length, glm::vec4 sail, glm::vec4 hub);
  // A star in the xy plane, `radius` to its points.
  static void Star(Builder& b, float radius, float depth, glm::vec4 tint);
  // A lamp room whose bright side (+z) sweeps round as it turns.
  static void Lamp(Builder& b, float size, glm::vec4 housing, glm::vec4 light);
  static void Crystal(Builder& b, float radius, float height, glm::vec4 tint);
  // A hot-air balloon whose basket hangs at the origin.
  static void AirBalloon(Builder& b, float size, glm::vec4 envelope, glm::vec4 stripe, glm::vec4 basket);
  // Three balloons on strings tied together at the origin.
  static void Balloons(Builder& b, float size, glm::vec4 first, glm::vec4 second, glm::vec4 third, glm::vec4 string);
  // A puff of balls, `size` across each, around the origin.
  static void Cloud(Builder& b, float size, glm::vec4 tint);
  // A pennant on the pole's top, fluttering out along +x from the origin.
  static void Pennant(Builder& b, float length, glm::vec4 tint);
};

}  // namespace game
