// The self-running decorations: the rotators turn by their speed times the frame time about
// their own axes; the bob, the warp and the shine sweep run for ever from their first frame;
// the shake draws its three random times once and keeps them for every shake; the video
// panel's entrance keeps its timings and starts over when played again.

#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/runtime/time.h"
#include "engine/ui/ui_image.h"
#include "game/devtools/developer_tools.h"
#include "game/hud/button_move_animation.h"
#include "game/hud/floating_warp_animation.h"
#include "game/hud/glow_rotator.h"
#include "game/hud/mask_button_glow.h"
#include "game/hud/player_shop_rotator.h"
#include "game/hud/rotate.h"
#include "game/hud/scale_shake_animation.h"
#include "game/hud/video_animation_panel.h"
#include "support/runtime_fixture.h"

namespace {

using engine::GameObject;
using engine::Transform;

// An angle in degrees as -180..180, so that -4 reads as -4 and not 356.
float Signed(float degrees) { return std::remainder(degrees, 360.0f); }

// How far apart two rotations are, in degrees.
float DegreesBetween(glm::quat a, glm::quat b) {
  // A quaternion and its negative are the same rotation, hence the abs. The min keeps rounding
  // from pushing the dot product above 1, where acos gives NaN. The dot is the cosine of half the
  // angle, hence the doubling: 90 degrees apart gives 0.7071, acos 45 degrees, result 90.
  const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}

class DecorationTest : public test::RuntimeTest {
 protected:
  GameObject& Make(const char* name) { return engine::NewObject(name); }
};

// [SECTION] rotators

struct RotatorCase {
  const char* Name;
  // Adds the rotator to the object.
  std::function<void(GameObject&)> Add;
  // Set before the rotator is added. A tilted start is what separates turning about the object's
  // own axes from turning about its parent's.
  glm::vec3 StartEuler;
  float TimeScale;
  // Counted before the time scale is applied: at scale 0.5, one second at 60 degrees per second
  // turns the object by 30.
  float Seconds;
  // The turn expected about the object's own axes (axis, degrees).
  glm::vec3 Axis;
  float Degrees;
};

void PrintTo(const RotatorCase& c, std::ostream* out) { *out << c.Name; }

class RotatorTest : public DecorationTest, public ::testing::WithParamInterface<RotatorCase> {};

// The expected turn is measured from the rotation after the first frame, not from the start,
// because that frame may still run at the old time scale and would add a small turn of its own.
TEST_P(RotatorTest, TurnsBySpeedTimesFrameTimeAboutItsOwnAxes) {
  const RotatorCase& c = GetParam();
  GameObject& object = Make("Turned");
  object.GetTransform().SetLocalEulerAngles(c.StartEuler);
  // Serves the failure message only; the comparison does not use it.
  const glm::quat start = object.GetTransform().LocalRotation();
  c.Add(object);
  engine::Time::SetTimeScale(c.TimeScale);
  runtime.RunFrames(1);  // the new time scale counts from the next frame
  const glm::quat afterFirst = object.GetTransform().LocalRotation();
  runtime.RunFor(c.Seconds);
  // About its own axes: the turn is applied after (inside) the rotation it started with.
  const glm::quat expected = afterFirst * glm::angleAxis(glm::radians(c.Degrees), c.Axis);
  // Compares the rotations as a whole instead of Euler angles, which can describe one rotation in
  // several ways.
  EXPECT_LT(DegreesBetween(object.GetTransform().LocalRotation(), expected), 0.05f)
      << "from " << glm::degrees(glm::angle(start)) << " degrees";
}

// Degrees is speed times seconds times time scale: 45 * 2 * 1 = 90 about the tilted Y, and 30 *
// 1.5 * 1 = 45 for the shop rotator. The axis stays a unit vector even where the expected turn is
// zero, as angleAxis needs one.
const RotatorCase kRotators[] = {
    {"GlowRotatorAboutZ", [](GameObject& o) { o.AddComponent<game::GlowRotator>().speed = {0.0f, 0.0f, -90.0f}; },
     {0.0f, 0.0f, 0.0f}, 1.0f, 1.0f, {0.0f, 0.0f, 1.0f}, -90.0f},
    {"GlowRotatorAboutItsOwnTiltedY", [](GameObject& o) { o.AddComponent<game::GlowRotator>().speed = {0.0f, 45.0f, 0.0f}; },
     {0.0f, 0.0f, 90.0f}, 1.0f, 2.0f, {0.0f, 1.0f, 0.0f}, 90.0f},
    {"GlowRotatorAtHalfSpeedTime", [](GameObject& o) { o.AddComponent<game::GlowRotator>().speed = {60.0f, 0.0f, 0.0f}; },
     {0.0f, 0.0f, 0.0f}, 0.5f, 1.0f, {1.0f, 0.0f, 0.0f}, 30.0f},
    {"GlowRotatorWithTimeFrozen", [](GameObject& o) { o.AddComponent<game::GlowRotator>().speed = {0.0f, 0.0f, 200.0f}; },
     {0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, {0.0f, 0.0f, 1.0f}, 0.0f},
    {"PlayerShopRotatorAboutY",
     [](GameObject& o) { o.AddComponent<game::PlayerShopRotator>().speed = {0.0f, 30.0f, 0.0f}; }, {0.0f, 0.0f, 0.0f},
     1.0f, 1.5f, {0.0f, 1.0f, 0.0f}, 45.0f},
    {"RotateScalesItsAnglesBySpeed",
     [](GameObject& o) {
       // Here speed is a plain factor on eulerAngles: 20 degrees times 3 makes 60 in one second.
       auto& r = o.AddComponent<game::Rotate>();
       r.eulerAngles = {0.0f, 20.0f, 0.0f};
       r.speed = 3.0f;
     },
     {0.0f, 0.0f, 0.0f}, 1.0f, 1.0f, {0.0f, 1.0f, 0.0f}, 60.0f},
    {"RotateWithSpeedZeroStands",
     [](GameObject& o) {
       // The angles are left non-zero, so the object can stand still only because the factor is
       // zero.
       auto& r = o.AddComponent<game::Rotate>();
       r.eulerAngles = {0.0f, 0.0f, 90.0f};
       r.speed = 0.0f;
     },
     {30.0f, 0.0f, 0.0f}, 1.0f, 1.0f, {0.0f, 0.0f, 1.0f}, 0.0f},
};

INSTANTIATE_TEST_SUITE_P(Rotators, RotatorTest, ::testing::ValuesIn(kRotators),
                         [](const ::testing::TestParamInfo<RotatorCase>& param) { return std::string(param.param.Name); });

// [SECTION] tweens that start on the first frame

TEST_F(DecorationTest, ButtonMoveBobsHalfAUnitDownAndBackForEver) {
  GameObject& button = Make("Button");
  // Three different coordinates, none of them zero, show that the bob is relative to the starting
  // place and leaves x and z alone.
  button.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  button.AddComponent<game::ButtonMoveAnimation>();
  const auto y = [&] { return button.GetTransform().LocalPosition().y; };
  runtime.RunFor(0.5);
  // OutQuad is 1 - (1 - t)^2, so at t = 0.5 it has covered 0.75 of the way: 2 - 0.5 * 0.75 =
  // 1.625.
  EXPECT_NEAR(y(), 2.0f - 0.5f * 0.75f, 0.01f) << "half-way along the default ease, OutQuad";
  runtime.RunFor(0.5);
  EXPECT_NEAR(y(), 1.5f, 0.01f);
  runtime.RunFor(1.0);
  EXPECT_NEAR(y(), 2.0f, 0.01f) << "and back up";
  // One round trip takes two seconds, so odd totals are at the bottom and even ones at the top.
  // The long run shows that the loop neither stops nor drifts.
  runtime.RunFor(5.0);
  EXPECT_NEAR(y(), 1.5f, 0.01f) << "down again after seven seconds";
  runtime.RunFor(1.0);
  EXPECT_NEAR(y(), 2.0f, 0.01f) << "and up after eight";
  EXPECT_EQ(button.GetTransform().LocalPosition().x, 1.0f);
  EXPECT_EQ(button.GetTransform().LocalPosition().z, 3.0f);
}

TEST_F(DecorationTest, FloatingWarpSwellsEachAxisOnItsOwnTime) {
  struct Case {
    const char* Name;
    float TimeX, TimeY;
    bool AnimateX, AnimateY;
    // At 1 s and at 1.5 s.
    glm::vec2 AtOne, AtOneAndAHalf;
  };
  // With timeY 1.5, one second is two thirds of the way, and OutQuad gives 1 - (1/3)^2 = 8/9, so y
  // is about 1.089. With timeX 1, 1.5 s is half-way back. The return retraces the same curve, so x
  // stands at 0.75 of the swell, 1.075, and not at 1.025 as a freshly eased way back would give.
  const Case cases[] = {
      {"both axes, different times", 1.0f, 1.5f, true, true, {1.1f, 1.0f + 0.1f * (1.0f - 1.0f / 9.0f)}, {1.0f + 0.1f * 0.75f, 1.1f}},
      {"across only", 1.0f, 1.0f, true, false, {1.1f, 1.0f}, {1.0f + 0.1f * 0.75f, 1.0f}},
      {"up only", 1.0f, 1.0f, false, true, {1.0f, 1.1f}, {1.0f, 1.0f + 0.1f * 0.75f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    GameObject& object = Make("Warped");
    auto& warp = object.AddComponent<game::FloatingWarpAnimation>();
    // The times and switches are set before the first frame, which is when the tweens start.
    warp.timeX = c.TimeX;
    warp.timeY = c.TimeY;
    warp.animateX = c.AnimateX;
    warp.animateY = c.AnimateY;
    const auto scale = [&] { return glm::vec2(object.GetTransform().LocalScale()); };
    runtime.RunFor(1.0);
    EXPECT_NEAR(scale().x, c.AtOne.x, 0.01f);
    EXPECT_NEAR(scale().y, c.AtOne.y, 0.01f);
    runtime.RunFor(0.5);
    EXPECT_NEAR(scale().x, c.AtOneAndAHalf.x, 0.01f);
    EXPECT_NEAR(scale().y, c.AtOneAndAHalf.y, 0.01f);
    EXPECT_EQ(object.GetTransform().LocalScale().z, 1.0f);
    // Each case makes its own object and removes it, so no case starts from a scale that an
    // earlier one left.
    engine::Destroy(object);
    runtime.RunFrames(1);
  }
}

TEST_F(DecorationTest, MaskButtonGlowSweepsToTheMirrorOfWhereItStartedAndStartsAgain) {
  GameObject& shine = Make("Shine");
  shine.GetTransform().SetLocalPosition({-3.0f, 0.5f, 0.0f});
  auto& glow = shine.AddComponent<game::MaskButtonGlow>();
  runtime.RunFrames(1);
  // The ends are taken from where the object stands on its first frame: -3 on the left, and its
  // mirror, 3, on the right.
  EXPECT_EQ(glow.leftX, -3.0f);
  EXPECT_EQ(glow.rightX, 3.0f);
  const auto x = [&] { return shine.GetTransform().LocalPosition().x; };
  runtime.RunFor(1.45);
  EXPECT_GT(x(), 2.9f) << "almost across after nearly 1.5 s";
  runtime.RunFor(0.1);
  // Only a restart explains this value. A sweep that turned round would still be close to 3 about
  // 0.1 s after reaching the right end.
  EXPECT_LT(x(), -2.0f) << "back at the left, starting again, not on its way back";
  runtime.RunFor(1.4);
  EXPECT_GT(x(), 2.9f) << "and across again";
  EXPECT_EQ(shine.GetTransform().LocalPosition().y, 0.5f);
}

// [SECTION] the shake

class ScaleShakeTest : public DecorationTest {
 protected:
  // The three times the shake draws, in its order, from the random source as it is now; the
  // source is left as it was.
  struct Draws {
    float Swell, Settle, Delay;
    engine::Random::State After;
  };
  // Looks ahead without using up the draws: it saves the state, draws, notes the state afterwards
  // and puts the first one back. Ranges and order must match the component's, since each draw
  // moves the source on. Call it before the first frame, while the shake has not drawn yet.
  static Draws Expected() {
    const engine::Random::State before = engine::Random::GetState();
    Draws d{};
    d.Swell = engine::Random::Range(0.5f, 0.7f);
    d.Settle = engine::Random::Range(0.3f, 0.5f);
    d.Delay = engine::Random::Range(1.0f, 2.0f);
    d.After = engine::Random::GetState();
    engine::Random::SetState(before);
    return d;
  }
  // Runs on from the shake's start (its first frame) to `seconds` after it.
  void RunTo(double seconds) {
    // Takes a moment on the shake's clock and runs just the remainder, so the checks can use
    // absolute times. The moments must not go backwards, or the remainder is negative.
    runtime.RunFor(seconds - elapsed_);
    elapsed_ = seconds;
  }
  double elapsed_ = 0.0;
};

TEST_F(ScaleShakeTest, DrawsItsTimesOnceAndEveryShakeKeepsThem) {
  GameObject& button = Make("Claim");
  // A start of 2 tells adding from multiplying: a swell of 0.1 ends at 2.1, while a tenth of the
  // size would end at 2.2.
  button.GetTransform().SetLocalScale(glm::vec3(2.0f));
  button.AddComponent<game::ScaleShakeAnimation>();
  const Draws d = Expected();
  runtime.RunFrames(1);  // the first frame lays the shake out
  EXPECT_EQ(engine::Random::GetState(), d.After) << "three draws, no more";
  // The frame above was not run through RunTo, so its sixtieth of a second is entered by hand.
  elapsed_ = 1.0 / 60.0;
  const Transform& t = button.GetTransform();
  const float wiggle = 1.0f;  // -4, +4, -2, +2, 0 over 0.2, 0.3, 0.2, 0.2, 0.1 s
  // The delay is not part of the cycle, as it is waited for once. With draws of 0.6, 0.4 and 1.5 a
  // cycle lasts 2 s and the shakes start at 1.5, 3.5 and 5.5 s.
  const float cycle = wiggle + d.Swell + d.Settle;

  RunTo(d.Delay - 0.05);
  // Exact comparison is right here, because nothing should have touched the transform yet.
  EXPECT_EQ(t.LocalEulerAngles().z, 0.0f) << "still waiting for its first shake";
  EXPECT_EQ(t.LocalScale(), glm::vec3(2.0f));
  for (int shake = 0; shake < 3; ++shake) {
    SCOPED_TRACE(testing::Message() << "shake " << shake);
    const double start = d.Delay + shake * cycle;
    // The moments 0.2, 0.5, 0.7 and 0.9 are the running sums of the leg times, so each check falls
    // where a leg ends and the angle is at its peak.
    RunTo(start + 0.2);
    EXPECT_NEAR(Signed(t.LocalEulerAngles().z), -4.0f, 0.1f);
    RunTo(start + 0.5);
    EXPECT_NEAR(Signed(t.LocalEulerAngles().z), 4.0f, 0.1f);
    RunTo(start + 0.7);
    EXPECT_NEAR(Signed(t.LocalEulerAngles().z), -2.0f, 0.1f);
    RunTo(start + 0.9);
    EXPECT_NEAR(Signed(t.LocalEulerAngles().z), 2.0f, 0.1f);
    RunTo(start + wiggle + d.Swell);
    EXPECT_NEAR(Signed(t.LocalEulerAngles().z), 0.0f, 0.05f);
    EXPECT_NEAR(t.LocalScale().x, 2.1f, 0.002f) << "swollen by 0.1 after its drawn time";
    // Stops 0.01 s short of the end, before the next shake begins to turn the button.
    RunTo(start + cycle - 0.01);
    EXPECT_NEAR(t.LocalScale().x, 2.0f, 0.002f) << "settled after its drawn time";
  }
  EXPECT_EQ(engine::Random::GetState(), d.After) << "no shake drew again";
}

TEST_F(ScaleShakeTest, ShakesItsTargetWhenGivenOne) {
  GameObject& holder = Make("Holder");
  GameObject& icon = Make("Icon");
  // Set before the first frame, which lays the shake out. The holder must then stay unturned while
  // the icon shakes.
  holder.AddComponent<game::ScaleShakeAnimation>().targetTransform = &icon.GetTransform();
  const Draws d = Expected();
  runtime.RunFor(d.Delay + 0.2);
  EXPECT_NEAR(Signed(icon.GetTransform().LocalEulerAngles().z), -4.0f, 0.1f);
  EXPECT_EQ(holder.GetTransform().LocalEulerAngles().z, 0.0f);
}

// [SECTION] the video panel

class VideoPanelTest : public DecorationTest {
 protected:
  VideoPanelTest() {
    GameObject& root = Make("VideoPanel");
    panel = &root.AddComponent<game::VideoAnimationPanel>();
    panel->circle = &engine::NewObject("Circle", &root.GetTransform());
    panel->button = &engine::NewObject("Button", &root.GetTransform());
    GameObject& backdrop = engine::NewObject("Backdrop", &root.GetTransform());
    // Starts fully transparent, so whatever alpha is seen later was put there by the entrance.
    panel->bg = &backdrop.AddComponent<engine::UiImage>(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    runtime.RunFrames(1);
  }
  float Circle() const { return panel->circle->GetTransform().LocalScale().x; }
  // Read through Signed, so a finished turn of 360 degrees comes out as 0 and a turn either way
  // can be judged by its size.
  float Turn() const { return Signed(panel->circle->GetTransform().LocalEulerAngles().z); }
  float Button() const { return panel->button->GetTransform().LocalScale().x; }
  float Backdrop() const { return panel->bg->Color.a; }
  // The release is queued but no frame is run for it, so it arrives with the test's next frame.
  // The caller's clock therefore starts one frame after the press.
  void PressW() {
    runtime.GetInput().InjectKey(engine::KeyCode::W, true);
    runtime.RunFrames(1);
    runtime.GetInput().InjectKey(engine::KeyCode::W, false);
  }
  // DebugMode is static and would leak into later tests. Resetting it in the destructor also
  // covers a test that leaves early through an ASSERT.
  ~VideoPanelTest() override { game::DeveloperTools::DebugMode = false; }

  game::VideoAnimationPanel* panel = nullptr;
};

TEST_F(VideoPanelTest, TheCircleTurnsOnceAndSwellsTheBackdropFadesInThenTheButtonPops) {
  panel->Animate();
  // Read before a frame has run: Animate itself sets the circle and the button to zero, so neither
  // shows at full size first.
  EXPECT_EQ(Circle(), 0.0f);
  EXPECT_EQ(Button(), 0.0f);
  runtime.RunFor(0.18);
  EXPECT_EQ(Backdrop(), 0.0f) << "the backdrop waits 0.2 s";
  runtime.RunFor(0.17);  // 0.35 s
  // This check in the middle is needed because the final angle of 0 would also come from a circle
  // that never turned.
  EXPECT_GT(std::abs(Turn()), 45.0f) << "half-way round a whole turn, not standing still";
  EXPECT_GT(Backdrop(), 0.0f);
  runtime.RunFor(0.37);  // 0.72 s
  EXPECT_NEAR(Circle(), 1.0f, 1e-4f);
  EXPECT_NEAR(Turn(), 0.0f, 0.01f) << "a whole turn ends where it began";
  EXPECT_EQ(Button(), 0.0f) << "the button waits 0.8 s";
  runtime.RunFor(0.1);  // 0.82 s
  EXPECT_GT(Button(), 0.0f);
  runtime.RunFor(0.1);  // 0.92 s
  EXPECT_NEAR(Backdrop(), 0.8f, 1e-4f);
  runtime.RunFor(0.1);  // 1.02 s
  EXPECT_NEAR(Button(), 1.0f, 1e-4f);
}

TEST_F(VideoPanelTest, OutsideTheDeveloperModeTheKeyDoesNothing) {
  game::DeveloperTools::DebugMode = false;
  PressW();
  runtime.RunFor(0.3);
  // Playing the entrance would have set the scale to zero and, 0.3 s on, left the circle part-way
  // through its turn.
  EXPECT_EQ(Circle(), 1.0f) << "left as the scene made it";
  EXPECT_EQ(Turn(), 0.0f);
}

TEST_F(VideoPanelTest, TheDeveloperKeyPlaysItAgainFromTheStart) {
  game::DeveloperTools::DebugMode = true;
  panel->Animate();
  runtime.RunFor(0.6);
  // Makes sure the first play is well under way, so that the key press interrupts a running
  // entrance.
  ASSERT_GT(Circle(), 0.5f);
  PressW();
  runtime.RunFor(0.33);
  EXPECT_GT(std::abs(Turn()), 45.0f) << "turning round again";
  runtime.RunFor(0.42);
  // About 0.75 s into the second play, the button still waits for its 0.8 s. The first play would
  // be near 1.37 s by now with its button fully out, so a tween left over from it would show here.
  EXPECT_EQ(Button(), 0.0f) << "the first play's button does not pop in on its old time";
  runtime.RunFor(0.3);
  EXPECT_NEAR(Button(), 1.0f, 1e-4f);
  EXPECT_NEAR(Circle(), 1.0f, 1e-4f);
}

}  // namespace
