/*
 * Builds the decoration around the board for the scenery kind of a theme look. Still props are
 * written into a mesh builder the caller supplies, in one call for the far strip and one for a
 * chosen side, while moving props come back as a list with their own meshes, positions and motion
 * settings. Several moving props sit on still ones, such as a crown on a palm trunk or sails on a
 * windmill, and nothing but equal coordinates joins them. A change of position or height therefore
 * has to reach both the still and the moving function of that theme.
 */
#include "game/scenes/scenery_props.h"

#include <array>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "game/scenes/scenery_shapes.h"

namespace game {
namespace {

using Builder = engine::MeshBuilder;
using Shapes = SceneryShapes;

glm::vec4 Tint(engine::Color c) { return c.ToVec4(); }
// Lighter (k > 1) or darker (k < 1), alpha kept.
glm::vec4 Shade(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A point on the land, in the piece's space.
glm::vec3 Ground(float x, float z) { return {x, SceneryProps::kLandTop, z}; }

// Beside the board: `out` away from it on either side.
struct Side {
  // The flag picks the sign of x and nothing else in At: an `out` of 4 lands at x = 4 on the right
  // and x = -4 on the left, with the same z. Pass positive `out` values, since a negative one
  // would cross over to the other side of the board.
  bool Right = false;
  float Sign() const { return Right ? 1.0f : -1.0f; }
  glm::vec3 At(float out, float z) const { return Ground(Sign() * out, z); }
  // Something that leans or faces away from the board on the left faces away on the right.
  float Turn(float degrees) const { return Right ? degrees : 180.0f - degrees; }
  // The two sides are not quite mirror images.
  float Shift() const { return Right ? -1.3f : 0.0f; }
};

// Fills only what all moving props share. Euler, Speed, TurnSpeed and SwayTimes keep their
// MovingProp defaults until the caller sets those its motion needs. The mesh is taken as a shared
// pointer by value, so several props can hold one mesh.
MovingProp Prop(std::string name, std::shared_ptr<const engine::Mesh> mesh, PropPlace place, glm::vec3 position,
                PropMotion motion) {
  MovingProp prop;
  prop.Name = std::move(name);
  prop.Mesh = std::move(mesh);
  prop.Place = place;
  prop.Position = position;
  prop.Motion = motion;
  return prop;
}

// Positions from Side::At are only right in the piece of the same side, so loops over both sides
// take the place from here instead of naming it.
PropPlace SidePlace(const Side& side) { return side.Right ? PropPlace::Right : PropPlace::Left; }

// [SECTION] Lagoon: a sandy island in a turquoise sea

struct Palm {
  // Out and Z go through Side, so one row gives a palm on both sides. Lean is in degrees as seen
  // on the right: the first palm's 20 becomes 180 - 20 = 160 on the left.
  float Out, Z, Height, Lean;
};
constexpr std::array<Palm, 3> kPalms{{{2.6f, -2.5f, 3.1f, 20.0f}, {4.6f, -6.0f, 3.6f, -35.0f}, {2.2f, -11.0f, 3.0f, 55.0f}}};

void LagoonFar(Builder& b, const ThemeLook& look) {
  Shapes::Sandcastle(b, Ground(-2.2f, 2.1f), 0.7f, Shade(look.Land, 0.92f), Tint(look.Accent));
  // The last argument is derived from x, so the starfish differ from one another yet come out the
  // same on every build: x = 1.5 gives 60 and x = 4.6 gives 184. The tufts below do the same with
  // a factor of 25.
  for (const glm::vec3 at : {Ground(1.5f, 2.5f), Ground(4.6f, 1.9f), Ground(-5.6f, 3.0f), Ground(-0.6f, 3.6f)})
    Shapes::Starfish(b, at, 0.28f, Tint(look.Accent), at.x * 40.0f);
  Shapes::Rock(b, Ground(5.6f, 2.4f), 0.5f, 0.5f, Tint(look.Rock), 10.0f);
  Shapes::Rock(b, Ground(-6.6f, 2.2f), 0.6f, 0.6f, Tint(look.Rock), 70.0f);
  Shapes::Rock(b, Ground(7.6f, 3.2f), 0.4f, 0.35f, Shade(look.Rock, 0.9f), 130.0f);
  for (const glm::vec3 at : {Ground(-3.9f, 1.9f), Ground(3.1f, 3.0f), Ground(6.9f, 1.8f), Ground(-8.0f, 2.8f)})
    Shapes::Tuft(b, at, 0.45f, Tint(look.Foliage), at.x * 25.0f);
  Shapes::Umbrella(b, Ground(3.4f, 2.0f), 1.3f, Tint(look.Accent), Tint(look.Finish));
}

void LagoonSide(Builder& b, const ThemeLook& look, const Side& side) {
  for (const Palm& palm : kPalms)
    Shapes::PalmTrunk(b, side.At(palm.Out, palm.Z + side.Shift()), palm.Height, Tint(look.Bark), side.Turn(palm.Lean));
  Shapes::Rock(b, side.At(1.6f, -8.0f + side.Shift()), 0.55f, 0.55f, Tint(look.Rock), 30.0f);
  Shapes::Rock(b, side.At(5.6f, -1.0f), 0.7f, 0.8f, Shade(look.Rock, 0.92f), 100.0f);
  Shapes::Rock(b, side.At(3.4f, -13.5f), 0.6f, 0.5f, Tint(look.Rock), 200.0f);
  Shapes::Tuft(b, side.At(1.4f, -4.0f), 0.5f, Tint(look.Foliage), 15.0f);
  Shapes::Tuft(b, side.At(3.8f, -9.5f), 0.5f, Tint(look.Foliage), 75.0f);
  // The tower stands at a fixed z without Shift because LagoonMoving places its lamp from the
  // plain numbers 4.0, -9.0 and the height 3.6. Change them in both places.
  if (side.Right) Shapes::StripedTower(b, side.At(4.0f, -9.0f), 0.55f, 3.6f, 5, Tint(look.Finish), Tint(look.Accent));
  else Shapes::Umbrella(b, side.At(1.7f, -5.2f), 1.4f, Tint(look.Accent), Tint(look.Finish));
}

void LagoonMoving(const ThemeLook& look, std::vector<MovingProp>& out) {
  // The crown is modelled at the origin and built once; the six palms share that mesh and differ
  // only in position and sway times.
  Builder crown;
  Shapes::PalmCrown(crown, glm::vec3(0.0f), Tint(look.Foliage), Tint(look.Bark));
  std::shared_ptr<const engine::Mesh> crownMesh = crown.Build("Palm crown");
  for (const Side side : {Side{false}, Side{true}}) {
    for (const Palm& palm : kPalms) {
      // PalmTop must receive the same foot, height and turned lean as PalmTrunk did in LagoonSide,
      // or the crown would float beside its trunk.
      const glm::vec3 top =
          Shapes::PalmTop(side.At(palm.Out, palm.Z + side.Shift()), palm.Height, side.Turn(palm.Lean));
      MovingProp prop = Prop("PalmCrown", crownMesh, SidePlace(side), top, PropMotion::Sway);
      // Each palm sways to its own beat.
      prop.SwayTimes = {1.6f + 0.3f * palm.Out, 2.1f + 0.1f * palm.Height};
      out.push_back(std::move(prop));
    }
  }
  Builder lamp;
  Shapes::Lamp(lamp, 0.5f, Tint(look.Finish), Tint(look.Accent));
  MovingProp light = Prop("LighthouseLamp", lamp.Build("Lighthouse lamp"), PropPlace::Right,
                          Ground(4.0f, -9.0f) + glm::vec3(0.0f, 3.6f, 0.0f), PropMotion::Turn);
  // Props with the Turn motion set a direction in Speed and a separate TurnSpeed, here about the
  // vertical. Props with the Spin motion put their signed rates straight into Speed and leave
  // TurnSpeed alone.
  light.Speed = {0.0f, 1.0f, 0.0f};
  light.TurnSpeed = 70.0f;
  out.push_back(std::move(light));
}

// [SECTION] Meadow: green fields on an island in the sky

constexpr glm::vec3 kWindmill{4.2f, 0.0f, -9.0f};
// Shared by the tower, its roof and the sails, so the mill can be made taller from this one value.
// Of kWindmill only x and z are read; the ground level comes from Ground.
constexpr float kWindmillHeight = 3.4f;

void MeadowFar(Builder& b, const ThemeLook& look) {
  Shapes::Fence(b, Ground(-9.0f, 1.9f), Ground(9.0f, 1.9f), 0.6f, 1.5f, Tint(look.Bark));
  Shapes::Sheep(b, Ground(-3.0f, 2.8f), 0.5f, Tint(look.Finish), Shade(look.Bark, 0.5f), 20.0f);
  Shapes::Sheep(b, Ground(2.6f, 3.1f), 0.5f, Tint(look.Finish), Shade(look.Bark, 0.5f), 160.0f);
  Shapes::Sheep(b, Ground(6.1f, 2.6f), 0.45f, Tint(look.Finish), Shade(look.Bark, 0.5f), 250.0f);
  Shapes::Bush(b, Ground(-6.6f, 2.4f), 0.32f, Tint(look.Foliage));
  Shapes::Bush(b, Ground(4.4f, 2.2f), 0.28f, Shade(look.Foliage, 1.1f));
  for (int i = 0; i < 9; ++i) {
    // Spacing is 2 with an alternating nudge, so the row does not look ruled: i = 0 gives -7.6, i
    // = 1 gives -6.3 and i = 2 gives -3.6. The z below cycles through 2.3, 2.8 and 3.3, which
    // keeps the flowers beyond the fence at 1.9.
    const float x = -8.0f + 2.0f * static_cast<float>(i) + (i % 2 == 0 ? 0.4f : -0.3f);
    Shapes::Flower(b, Ground(x, 2.3f + 0.5f * static_cast<float>(i % 3)), 0.25f, Tint(look.Foliage),
                   i % 2 == 0 ? Tint(look.Accent) : Tint(look.Finish));
  }
  Shapes::Mound(b, Ground(-5.0f, 3.0f), 1.6f, 0.35f, Shade(look.Land, 0.95f), 0.0f);
  Shapes::Mound(b, Ground(5.6f, 3.1f), 1.7f, 0.3f, Shade(look.Land, 1.04f), 0.0f);
}

void MeadowSide(Builder& b, const ThemeLook& look, const Side& side) {
  Shapes::RoundTree(b, side.At(2.8f, -3.0f + side.Shift()), 2.8f, Tint(look.Foliage), Tint(look.Bark));
  Shapes::RoundTree(b, side.At(5.0f, -6.5f), 3.2f, Shade(look.Foliage, 0.9f), Tint(look.Bark));
  Shapes::RoundTree(b, side.At(2.3f, -11.5f + side.Shift()), 2.6f, Shade(look.Foliage, 1.08f), Tint(look.Bark));
  Shapes::Bush(b, side.At(1.5f, -6.0f), 0.4f, Tint(look.Foliage));
  Shapes::Bush(b, side.At(4.2f, -1.0f), 0.45f, Shade(look.Foliage, 0.92f));
  Shapes::Rock(b, side.At(1.7f, -9.0f), 0.4f, 0.35f, Tint(look.Rock), 40.0f);
  for (int i = 0; i < 6; ++i) {
    const float k = static_cast<float>(i);
    // The distance from the board cycles through 1.3, 1.8 and 2.3 while z runs evenly from -1.5 to
    // -12, so the flowers zigzag along the whole side.
    Shapes::Flower(b, side.At(1.3f + 0.5f * static_cast<float>(i % 3), -1.5f - 2.1f * k), 0.25f, Tint(look.Foliage),
                   i % 2 == 0 ? Tint(look.Accent) : Tint(look.Finish));
  }
  if (side.Right) {
    const glm::vec3 at = side.At(kWindmill.x, kWindmill.z);
    // One band with both colours alike makes a plain tower. No Shift is added, because the sails
    // are placed from kWindmill directly.
    Shapes::StripedTower(b, at, 0.7f, kWindmillHeight, 1, Tint(look.Finish), Tint(look.Finish));
    // The profile starts on the axis, runs out to radius 0.55 and rises to a point 0.7 higher,
    // which gives an eight-sided roof closed underneath. It starts exactly at the tower's height.
    b.AddFacetedLathe({{0.0f, 0.0f}, {0.55f, 0.0f}, {0.0f, 0.7f}}, 8, at + glm::vec3(0.0f, kWindmillHeight, 0.0f),
                      Tint(look.Accent));
  }
}

void MeadowMoving(const ThemeLook& look, std::vector<MovingProp>& out) {
  Builder sails;
  Shapes::Sails(sails, 1.5f, Tint(look.Finish), Tint(look.Bark));
  // On the windmill's front, turned a little up towards the camera.
  MovingProp mill = Prop("WindmillSails", sails.Build("Windmill sails"), PropPlace::Right,
                         Ground(kWindmill.x, kWindmill.z - 0.55f) + glm::vec3(0.0f, kWindmillHeight - 0.2f, 0.0f),
                         PropMotion::Spin);
  // The tilt is the resting pose; the spin below is about z alone, the axis the sails face along.
  mill.Euler = {-25.0f, 0.0f, 0.0f};
  mill.Speed = {0.0f, 0.0f, -40.0f};
  out.push_back(std::move(mill));
  Builder cloud;
  Shapes::Cloud(cloud, 0.7f, Tint(look.Finish));
  std::shared_ptr<const engine::Mesh> cloudMesh = cloud.Build("Cloud");
  // Low clouds drifting in and out beside the island, each at its own pace.
  MovingProp near = Prop("Cloud", cloudMesh, PropPlace::Right, Ground(4.6f, -4.5f) + glm::vec3(0.0f, 3.4f, 0.0f),
                         PropMotion::Sway);
  near.SwayTimes = {2.6f, 1.9f};
  out.push_back(std::move(near));
  MovingProp far = Prop("Cloud", cloudMesh, PropPlace::Left, Ground(-3.6f, -14.0f) + glm::vec3(0.0f, 3.8f, 0.0f),
                        PropMotion::Sway);
  far.SwayTimes = {3.1f, 2.2f};
  out.push_back(std::move(far));
  Builder balloon;
  Shapes::AirBalloon(balloon, 1.2f, Tint(look.Accent), Tint(look.Finish), Tint(look.Bark));
  // Left props placed through Ground instead of Side need a negative x written out, since no sign
  // is applied for them. Bob takes no further settings here, so the prop goes straight into the
  // list.
  out.push_back(Prop("AirBalloon", balloon.Build("Air balloon"), PropPlace::Left, Ground(-4.6f, -9.0f) + glm::vec3(0.0f, 3.2f, 0.0f),
                     PropMotion::Bob));
}

// [SECTION] Desert: dunes and red rock under a sunset

constexpr glm::vec3 kWindpump{3.6f, 0.0f, -10.5f};
// Legs, platform, tail and wheel all measure from this height, so the whole windpump follows it.
constexpr float kWindpumpHeight = 3.2f;

void DesertFar(Builder& b, const ThemeLook& look) {
  Shapes::Mound(b, Ground(-6.0f, 3.0f), 1.9f, 0.45f, Shade(look.Land, 1.05f), 0.0f);
  Shapes::Mound(b, Ground(1.0f, 3.2f), 2.0f, 0.35f, Shade(look.Land, 0.95f), 0.0f);
  Shapes::Mound(b, Ground(6.6f, 2.9f), 1.6f, 0.45f, Shade(look.Land, 1.03f), 0.0f);
  Shapes::Cactus(b, Ground(-2.5f, 2.1f), 0.9f, Tint(look.Foliage), 30.0f);
  Shapes::Cactus(b, Ground(4.2f, 2.4f), 0.8f, Shade(look.Foliage, 0.9f), 100.0f);
  Shapes::Rock(b, Ground(-4.8f, 2.0f), 0.45f, 0.4f, Tint(look.Rock), 15.0f);
  Shapes::Rock(b, Ground(1.8f, 2.2f), 0.35f, 0.3f, Shade(look.Rock, 1.1f), 80.0f);
  Shapes::Rock(b, Ground(7.9f, 2.0f), 0.5f, 0.45f, Tint(look.Rock), 140.0f);
  // These tufts take the bark colour rather than the foliage one, so they read as dry grass.
  for (const glm::vec3 at : {Ground(-7.5f, 2.6f), Ground(0.2f, 2.9f), Ground(5.8f, 2.0f)})
    Shapes::Tuft(b, at, 0.35f, Shade(look.Bark, 1.2f), at.x * 30.0f);
}

void DesertSide(Builder& b, const ThemeLook& look, const Side& side) {
  Shapes::Cactus(b, side.At(2.4f, -3.0f + side.Shift()), 2.4f, Tint(look.Foliage), side.Turn(10.0f));
  Shapes::Cactus(b, side.At(4.4f, -8.0f), 2.9f, Shade(look.Foliage, 0.92f), side.Turn(60.0f));
  Shapes::Cactus(b, side.At(2.0f, -12.5f + side.Shift()), 2.0f, Tint(look.Foliage), side.Turn(-20.0f));
  Shapes::Mesa(b, side.At(6.2f, -4.5f), 1.5f, 3.0f, Tint(look.Rock), Shade(look.Land, 1.02f), 20.0f);
  Shapes::Rock(b, side.At(1.6f, -6.0f), 0.5f, 0.45f, Tint(look.Rock), 50.0f);
  Shapes::Rock(b, side.At(3.6f, -0.5f), 0.6f, 0.55f, Shade(look.Rock, 0.9f), 10.0f);
  if (side.Right) {
    // A windpump: four legs leaning in to a platform; its wheel turns (Moving).
    const glm::vec3 at = side.At(kWindpump.x, kWindpump.z);
    // The boxes are centred at half the height, so they run from the land to 3.2. Offsets of 0.2
    // plus half the 0.08 thickness reach 0.24, inside the platform's half width of 0.3.
    for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
      b.AddBox(at + glm::vec3(corner.x * 0.2f, kWindpumpHeight * 0.5f, corner.y * 0.2f),
               {0.08f, kWindpumpHeight, 0.08f}, Tint(look.Bark));
    b.AddSlab(at + glm::vec3(0.0f, kWindpumpHeight, 0.0f), {0.6f, 0.1f, 0.6f}, Tint(look.Bark), Tint(look.Bark));
    // The tail is centred 0.4 behind the axis and is 0.8 long, so it starts at the axis and
    // extends away from the wheel, which sits at z - 0.1.
    b.AddBox(at + glm::vec3(0.0f, kWindpumpHeight + 0.3f, 0.4f), {0.06f, 0.3f, 0.8f}, Tint(look.Bark));
  } else {
    // The left side has no windpump, so a second, smaller mesa fills the space.
    Shapes::Mesa(b, side.At(4.8f, -12.0f), 1.2f, 2.4f, Shade(look.Rock, 0.92f), Shade(look.Land, 1.02f), 70.0f);
  }
}

void DesertMoving(const ThemeLook& look, std::vector<MovingProp>& out) {
  Builder wheel;
  for (int i = 0; i < 3; ++i) {
    // Three bars make six vanes round the hub.
    const engine::MeshBuilderMark mark = wheel.Here();
    wheel.AddBox(glm::vec3(0.0f), {1.5f, 0.14f, 0.03f}, Tint(look.Finish));
    // Only geometry added since the mark is rotated, which is why the mark is taken anew in each
    // pass. With a single mark before the loop, the first two bars would both be turned to 60 and
    // then on to 180 degrees, and the wheel would lose a pair of vanes.
    wheel.Transform(mark, glm::rotate(glm::mat4(1.0f), glm::radians(60.0f * static_cast<float>(i)), {0.0f, 0.0f, 1.0f}));
  }
  Shapes::Ball(wheel, glm::vec3(0.0f, 0.0f, -0.04f), 0.12f, Tint(look.Bark));
  MovingProp pump = Prop("WindpumpWheel", wheel.Build("Windpump wheel"), PropPlace::Right,
                         Ground(kWindpump.x, kWindpump.z - 0.1f) + glm::vec3(0.0f, kWindpumpHeight + 0.45f, 0.0f),
                         PropMotion::Spin);
  pump.Euler = {-20.0f, 0.0f, 0.0f};
  pump.Speed = {0.0f, 0.0f, 90.0f};
  out.push_back(std::move(pump));
  Builder weed;
  // The ball is centred on its own origin so that it turns about its middle, and the prop is
  // raised by the same 0.32 as its radius so that it rests on the land. Change both numbers
  // together.
  Shapes::Ball(weed, glm::vec3(0.0f), 0.32f, Shade(look.Bark, 1.3f));
  MovingProp tumble = Prop("Tumbleweed", weed.Build("Tumbleweed"), PropPlace::Left,
                           Ground(-1.9f, -9.0f) + glm::vec3(0.0f, 0.32f, 0.0f), PropMotion::Turn);
  tumble.Speed = {1.0f, 0.0f, 0.3f};
  tumble.TurnSpeed = 80.0f;
  out.push_back(std::move(tumble));
}

// [SECTION] Glacier: snow, pines and ice on a cold sea

constexpr glm::vec3 kCrystal{3.8f, 0.0f, -8.5f};

void GlacierFar(Builder& b, const ThemeLook& look) {
  // Penguins are black and white in every palette.
  const glm::vec4 black{0.13f, 0.15f, 0.2f, 1.0f};
  Shapes::Penguin(b, Ground(-2.8f, 2.4f), 0.6f, black, Tint(look.Finish), Tint(look.Accent), 190.0f);
  Shapes::Penguin(b, Ground(-2.2f, 2.8f), 0.5f, black, Tint(look.Finish), Tint(look.Accent), 150.0f);
  Shapes::Penguin(b, Ground(3.6f, 2.2f), 0.55f, black, Tint(look.Finish), Tint(look.Accent), 220.0f);
  Shapes::Igloo(b, Ground(6.0f, 2.6f), 0.75f, Tint(look.Finish), Shade(look.Rock, 0.6f), 0.0f);
  Shapes::Mound(b, Ground(-6.5f, 2.9f), 1.5f, 0.45f, Shade(look.Land, 1.04f), 0.0f);
  Shapes::Mound(b, Ground(0.8f, 3.1f), 1.6f, 0.35f, Shade(look.Land, 0.97f), 0.0f);
  Shapes::Rock(b, Ground(-5.0f, 2.0f), 0.4f, 0.4f, Tint(look.Rock), 20.0f);
  Shapes::IceSpire(b, Ground(8.0f, 2.0f), 0.35f, 1.1f, Tint(look.Rock), 10.0f);
}

void GlacierSide(Builder& b, const ThemeLook& look, const Side& side) {
  // Snow is the land colour itself, so the caps on the pines and the mesa match the ground in this
  // palette.
  const glm::vec4 snow = Tint(look.Land);
  Shapes::Pine(b, side.At(2.6f, -2.5f + side.Shift()), 2.8f, Tint(look.Foliage), Tint(look.Bark), snow);
  Shapes::Pine(b, side.At(4.8f, -6.0f), 3.4f, Shade(look.Foliage, 0.9f), Tint(look.Bark), snow);
  Shapes::Pine(b, side.At(2.2f, -10.5f + side.Shift()), 2.5f, Tint(look.Foliage), Tint(look.Bark), snow);
  Shapes::Pine(b, side.At(5.5f, -12.0f), 3.0f, Shade(look.Foliage, 1.1f), Tint(look.Bark), snow);
  Shapes::IceSpire(b, side.At(3.8f, -3.8f), 0.45f, 2.0f, Tint(look.Rock), 15.0f);
  Shapes::IceSpire(b, side.At(1.5f, -7.0f), 0.3f, 1.2f, Shade(look.Rock, 1.05f), 50.0f);
  Shapes::Mound(b, side.At(5.2f, -1.0f), 1.2f, 0.5f, snow, 0.0f);
  // On the right this low mesa is the pedestal for the turning crystal. GlacierMoving reads the
  // same kCrystal and places the gem 0.8 above the land, over the pedestal's 0.6, so a taller
  // pedestal needs a higher gem.
  if (side.Right) Shapes::Mesa(b, side.At(kCrystal.x, kCrystal.z), 0.45f, 0.6f, Tint(look.Rock), snow, 0.0f);
  else Shapes::Igloo(b, side.At(4.2f, -8.5f), 0.9f, Tint(look.Finish), Shade(look.Rock, 0.6f), 90.0f);
}

void GlacierMoving(const ThemeLook& look, std::vector<MovingProp>& out) {
  Builder crystal;
  Shapes::Crystal(crystal, 0.35f, 1.2f, Tint(look.Accent));
  MovingProp gem = Prop("IceCrystal", crystal.Build("Ice crystal"), PropPlace::Right,
                        Ground(kCrystal.x, kCrystal.z) + glm::vec3(0.0f, 0.8f, 0.0f), PropMotion::Turn);
  gem.Speed = {0.0f, 1.0f, 0.0f};
  gem.TurnSpeed = 45.0f;
  out.push_back(std::move(gem));
}

// [SECTION] Party: the bonus levels' treat, under a night sky

void PartyFar(Builder& b, const ThemeLook& look) {
  Shapes::Gift(b, Ground(-2.6f, 2.2f), {0.7f, 0.6f, 0.7f}, Tint(look.Rock), Tint(look.Bark), 20.0f);
  Shapes::Gift(b, Ground(3.0f, 2.5f), {0.6f, 0.5f, 0.6f}, Tint(look.Foliage), Tint(look.Finish), -15.0f);
  Shapes::Gift(b, Ground(6.4f, 2.0f), {0.8f, 0.7f, 0.8f}, Tint(look.Accent), Tint(look.Rock), 40.0f);
  Shapes::Lollipop(b, Ground(-5.5f, 1.9f), 0.8f, Tint(look.Foliage), Tint(look.Bark));
  Shapes::Lollipop(b, Ground(0.6f, 1.9f), 0.7f, Tint(look.Rock), Tint(look.Bark));
  // Confetti on the ground.
  const std::array<glm::vec4, 4> colours{Tint(look.Foliage), Tint(look.Rock), Tint(look.Accent), Tint(look.Finish)};
  for (int i = 0; i < 16; ++i) {
    const float k = static_cast<float>(i);
    // The quads lie 0.01 above the land so that the two surfaces do not flicker through each
    // other. (i * 7) % 5 visits 0, 2, 4, 1, 3, giving z of 1.7, 2.8, 3.9, 2.25 and 3.35, so
    // neighbours in x are scattered in depth. Colours repeat every 4 and rows every 5, so no
    // pairing of the two recurs within the 16 pieces.
    b.AddGroundQuad({-8.5f + 1.1f * k, SceneryProps::kLandTop + 0.01f, 1.7f + 0.55f * static_cast<float>((i * 7) % 5)},
                    {0.22f, 0.22f}, colours[static_cast<size_t>(i) % colours.size()]);
  }
}

void PartySide(Builder& b, const ThemeLook& look, const Side& side) {
  Shapes::Gift(b, side.At(2.2f, -4.0f + side.Shift()), {1.0f, 0.9f, 1.0f}, Tint(look.Rock), Tint(look.Finish), 15.0f);
  // This gift stands on the one before it: the lift of 0.9 is the lower gift's height, and both
  // use the same z and Shift so that they stay stacked on either side.
  Shapes::Gift(b, side.At(2.6f, -4.0f + side.Shift()) + glm::vec3(0.0f, 0.9f, 0.0f), {0.6f, 0.5f, 0.6f},
               Tint(look.Foliage), Tint(look.Bark), 50.0f);
  Shapes::Gift(b, side.At(4.8f, -8.0f), {1.2f, 1.0f, 1.2f}, Tint(look.Accent), Tint(look.Foliage), -20.0f);
  Shapes::Lollipop(b, side.At(1.6f, -7.0f), 1.8f, Tint(look.Foliage), Tint(look.Bark));
  Shapes::Lollipop(b, side.At(5.0f, -2.0f), 2.0f, Tint(look.Rock), Tint(look.Bark));
  Shapes::Lollipop(b, side.At(2.8f, -12.0f + side.Shift()), 1.6f, Tint(look.Accent), Tint(look.Bark));
  // The poles the stars turn on (Moving).
  b.AddBox(side.At(3.4f, -1.2f) + glm::vec3(0.0f, 1.2f, 0.0f), {0.06f, 2.4f, 0.06f}, Tint(look.Bark));
}

void PartyMoving(const ThemeLook& look, std::vector<MovingProp>& out) {
  Builder balloons;
  Shapes::Balloons(balloons, 1.1f, Tint(look.Foliage), Tint(look.Rock), Tint(look.Accent), Tint(look.Bark));
  std::shared_ptr<const engine::Mesh> balloonMesh = balloons.Build("Balloons");
  out.push_back(Prop("Balloons", balloonMesh, PropPlace::Left, Ground(-3.4f, -8.5f) + glm::vec3(0.0f, 1.2f, 0.0f),
                     PropMotion::Bob));
  out.push_back(Prop("Balloons", balloonMesh, PropPlace::Right, Ground(3.8f, -10.5f) + glm::vec3(0.0f, 1.4f, 0.0f),
                     PropMotion::Bob));
  Builder star;
  Shapes::Star(star, 0.45f, 0.12f, Tint(look.Accent));
  std::shared_ptr<const engine::Mesh> starMesh = star.Build("Star");
  for (const Side side : {Side{false}, Side{true}}) {
    // The point matches the pole in PartySide, which ends 2.4 above the land; the star's centre
    // sits at 2.75, just over the tip.
    MovingProp spin = Prop("Star", starMesh, SidePlace(side), side.At(3.4f, -1.2f) + glm::vec3(0.0f, 2.75f, 0.0f),
                           PropMotion::Spin);
    // Opposite signs make the two stars turn as mirror images across the board.
    spin.Speed = {0.0f, side.Right ? -60.0f : 60.0f, 0.0f};
    out.push_back(std::move(spin));
  }
}

}  // namespace

void SceneryProps::AddFar(Builder& b, const ThemeLook& look) {
  // There is no default case: a kind without a case here adds nothing to the builder. A new kind
  // needs a case in this switch and in the two below.
  switch (look.Kind) {
    case SceneryKind::Lagoon: return LagoonFar(b, look);
    case SceneryKind::Meadow: return MeadowFar(b, look);
    case SceneryKind::Desert: return DesertFar(b, look);
    case SceneryKind::Glacier: return GlacierFar(b, look);
    case SceneryKind::Party: return PartyFar(b, look);
  }
}

void SceneryProps::AddSide(Builder& b, const ThemeLook& look, bool right) {
  const Side side{right};
  switch (look.Kind) {
    case SceneryKind::Lagoon: return LagoonSide(b, look, side);
    case SceneryKind::Meadow: return MeadowSide(b, look, side);
    case SceneryKind::Desert: return DesertSide(b, look, side);
    case SceneryKind::Glacier: return GlacierSide(b, look, side);
    case SceneryKind::Party: return PartySide(b, look, side);
  }
}

std::vector<MovingProp> SceneryProps::Moving(const ThemeLook& look) {
  // A kind without a case returns an empty list. Otherwise the caller owns the props, and the
  // meshes stay alive through their shared pointers after the local builders are gone.
  std::vector<MovingProp> props;
  switch (look.Kind) {
    case SceneryKind::Lagoon: LagoonMoving(look, props); break;
    case SceneryKind::Meadow: MeadowMoving(look, props); break;
    case SceneryKind::Desert: DesertMoving(look, props); break;
    case SceneryKind::Glacier: GlacierMoving(look, props); break;
    case SceneryKind::Party: PartyMoving(look, props); break;
  }
  return props;
}

}  // namespace game
