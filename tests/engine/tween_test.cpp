// Single tweens driven through the real frame (step 6): delays, start values, relative ends,
// loops, axes, rotations, eases, punches, time scales, delayed calls, kills and the safety
// rules (destroyed targets, kills from callbacks, stale handles, no allocation per frame, and
// none for starting, playing and ending a tween of any kind once the manager is warm).

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/runtime/time.h"
#include "engine/runtime/tweens.h"
#include "engine/tween/tween_manager.h"
#include "support/allocation_counter.h"
#include "support/runtime_fixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::RotateMode;
using engine::Tweens;

::testing::AssertionResult Near(glm::vec3 a, glm::vec3 b, float eps = 1e-5f) {
  if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << "," << b.y
                                       << "," << b.z << ")";
}

::testing::AssertionResult SameRotation(glm::quat a, glm::quat b) {
  if (std::abs(glm::dot(a, b)) > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
  const glm::vec3 ea = engine::Transform::QuatToEuler(a), eb = engine::Transform::QuatToEuler(b);
  return ::testing::AssertionFailure() << "euler (" << ea.x << "," << ea.y << "," << ea.z << ") vs (" << eb.x << ","
                                       << eb.y << "," << eb.z << ")";
}

class TweenTest : public test::RuntimeTest {
 protected:
  // Frame lengths that are exact binary fractions keep every boundary exact.
  void Frames(int count, double dt = 0.25) {
    for (int i = 0; i < count; ++i) runtime.Frame(dt);
  }
  engine::Transform& NewTransform(glm::vec3 position = glm::vec3(0.0f)) {
    engine::Transform& t = engine::NewObject("cube").GetTransform();
    t.SetPosition(position);
    return t;
  }
};

TEST_F(TweenTest, DelayMustBeExceededAndItsExcessPlaysInTheSameUpdate) {
  struct Case {
    float delay;
    int frames;
    bool started;
    float x;
  };
  // Frames of 1/16 s; Move x 0 -> 1 over 1 s, linear.
  const Case cases[] = {
      {0.0f, 1, true, 0.0625f},  // no delay: the first update already moves by its frame
      {0.1f, 1, false, 0.0f},    // 0.0625 <= 0.1
      {0.1f, 2, true, 0.025f},   // 0.125 passes 0.1 by 0.025, applied at once
      {0.125f, 2, false, 0.0f},  // reached exactly is not exceeded
      {0.125f, 3, true, 0.0625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay << " frames " << c.frames);
    engine::Transform& t = NewTransform();
    bool started = false;
    Tweens::Move(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(c.delay).OnStart([&] { started = true; });
    Frames(c.frames, 0.0625);
    EXPECT_EQ(started, c.started);
    EXPECT_NEAR(t.Position().x, c.x, 1e-6f);
    Tweens::KillAll();
  }
}

TEST_F(TweenTest, StartValueAndRelativeEndAreDecidedWhenTheDelayEnds) {
  struct Case {
    bool relative;
    float xAfterThreeFrames;
    float xAfterFourFrames;
  };
  // Built at x = 0 with a 0.5 s delay; moved to x = 4 at 0.25 s, before it starts.
  const Case cases[] = {
      {false, 5.5f, 7.0f},  // 4 -> 10: a quarter, then half way
      {true, 6.5f, 9.0f},   // end = 4 + 10 = 14
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.relative ? "relative" : "absolute");
    engine::Transform& t = NewTransform();
    Tweens::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetRelative(c.relative);
    Frames(1);
    EXPECT_EQ(t.Position().x, 0.0f);
    t.SetPosition({4, 0, 0});
    Frames(2);
    EXPECT_NEAR(t.Position().x, c.xAfterThreeFrames, 1e-5f);
    Frames(1);
    EXPECT_NEAR(t.Position().x, c.xAfterFourFrames, 1e-5f);
    Tweens::KillAll();
  }
}

TEST_F(TweenTest, LoopsAtCycleBoundariesAndCompletionOnlyWhenFinite) {
  struct Sample {
    int frame;
    float x;
  };
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    Ease ease;
    std::vector<Sample> samples;
    int completeFrame;  // -1: never
  };
  // LocalMoveX 0 -> 1 over 1 s, frames of 0.25 s.
  const Case cases[] = {
      {"restart", 2, LoopType::Restart, Ease::Linear, {{2, 0.5f}, {4, 0.0f}, {6, 0.5f}, {8, 1.0f}, {12, 1.0f}}, 8},
      {"yoyo", 2, LoopType::Yoyo, Ease::Linear, {{4, 1.0f}, {5, 0.75f}, {6, 0.5f}, {8, 0.0f}, {12, 0.0f}}, 8},
      // Yoyo mirrors time, not value: at 1.25 s the ease is read at 0.75 s.
      {"yoyo eased", 2, LoopType::Yoyo, Ease::OutQuad, {{1, 0.4375f}, {5, 0.9375f}, {7, 0.4375f}}, 8},
      {"incremental", 3, LoopType::Incremental, Ease::Linear, {{4, 1.0f}, {6, 1.5f}, {8, 2.0f}, {12, 3.0f}}, 12},
      {"endless yoyo", -1, LoopType::Yoyo, Ease::Linear, {{4, 1.0f}, {8, 0.0f}, {42, 0.5f}, {44, 1.0f}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Transform& t = NewTransform();
    int completedAt = -1;
    int completions = 0;
    const int firstFrame = static_cast<int>(engine::Time::FrameCount());
    const auto handle = Tweens::LocalMoveX(t, 1.0f, 1.0f).SetEase(c.ease).SetLoops(c.loops, c.type).OnComplete([&] {
      ++completions;
      completedAt = static_cast<int>(engine::Time::FrameCount()) - firstFrame;
    });
    std::vector<float> xs{t.LocalPosition().x};
    for (int frame = 1; frame <= 44; ++frame) {
      Frames(1);
      xs.push_back(t.LocalPosition().x);
    }
    for (const Sample& s : c.samples) EXPECT_NEAR(xs[static_cast<size_t>(s.frame)], s.x, 1e-5f) << "frame " << s.frame;
    EXPECT_EQ(completedAt, c.completeFrame);
    EXPECT_EQ(completions, c.completeFrame < 0 ? 0 : 1);
    EXPECT_EQ(handle.IsActive(), c.completeFrame < 0);
    Tweens::KillAll();
  }
}

TEST_F(TweenTest, AxisTweenWritesOnlyItsAxisAndReadsTheOthersLive) {
  struct Drifter : engine::Component {
    void Update() override { GetTransform().SetPosition(GetTransform().Position() + glm::vec3(1, 0, 0)); }
  };
  struct Case {
    bool local;
    glm::vec3 world;
    glm::vec3 local_;
  };
  // Parent at (10, 1, 0); the child starts at local (0, 0, 3) and drifts +1 in world x per
  // frame in its Update; a y tween to 2 over 1 s runs alongside.
  const Case cases[] = {
      {false, {14, 2, 3}, {4, 1, 3}},  // world y reaches 2
      {true, {14, 3, 3}, {4, 2, 3}},   // local y reaches 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.local ? "LocalMoveY" : "MoveY");
    auto& parent = engine::NewObject("parent");
    parent.GetTransform().SetPosition({10, 1, 0});
    auto& child = engine::NewObject("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({0, 0, 3});
    child.AddComponent<Drifter>();
    if (c.local)
      Tweens::LocalMoveY(child.GetTransform(), 2.0f, 1.0f);
    else
      Tweens::MoveY(child.GetTransform(), 2.0f, 1.0f);
    Frames(4);
    EXPECT_TRUE(Near(child.GetTransform().Position(), c.world));
    EXPECT_TRUE(Near(child.GetTransform().LocalPosition(), c.local_));
    engine::Destroy(parent);
    Frames(1);
  }
}

TEST_F(TweenTest, RotationModes) {
  struct Case {
    const char* name;
    glm::vec3 startEuler;
    glm::vec3 end;
    RotateMode mode;
    glm::vec3 atQuarter;  // Euler angles a quarter of the way (linear)
    glm::vec3 atHalf;
  };
  const Case cases[] = {
      // 0 -> -360 the full way is one whole turn; the short way it is no turn at all.
      {"beyond 360", {0, 0, 0}, {0, 0, -360}, RotateMode::FastBeyond360, {0, 0, -90}, {0, 0, -180}},
      {"fast -360", {0, 0, 0}, {0, 0, -360}, RotateMode::Fast, {0, 0, 0}, {0, 0, 0}},
      // 350 -> 10 the short way passes through 0, not 180.
      {"fast wraps", {0, 0, 350}, {0, 0, 10}, RotateMode::Fast, {0, 0, 355}, {0, 0, 0}},
      {"beyond 360 long way", {0, 0, 350}, {0, 0, 10}, RotateMode::FastBeyond360, {0, 0, 265}, {0, 0, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Transform& t = NewTransform();
    t.SetEulerAngles(c.startEuler);
    Tweens::Rotate(t, c.end, 1.0f, c.mode).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_TRUE(SameRotation(t.Rotation(), engine::Transform::EulerToQuat(c.atQuarter)));
    Frames(1);
    EXPECT_TRUE(SameRotation(t.Rotation(), engine::Transform::EulerToQuat(c.atHalf)));
    Tweens::KillAll();
  }
}

TEST_F(TweenTest, LocalAxisAddTurnsAboutTheObjectsOwnAxis) {
  engine::Transform& t = NewTransform();
  t.SetLocalEulerAngles({0, 0, 90});  // rolled: its own y axis no longer points up
  engine::Transform& reference = NewTransform();
  reference.SetLocalEulerAngles({0, 0, 90});
  Tweens::LocalRotate(t, {0, 90, 0}, 1.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
  Frames(2);
  reference.Rotate({0, 45, 0});  // the engine's own "about my own axes"
  EXPECT_TRUE(SameRotation(t.LocalRotation(), reference.LocalRotation()));
  Frames(2);
  reference.Rotate({0, 45, 0});
  EXPECT_TRUE(SameRotation(t.LocalRotation(), reference.LocalRotation()));
}

TEST_F(TweenTest, EaseShapesTheFractionByNameOrCurve) {
  struct Case {
    const char* name;
    std::function<void(engine::TweenHandle)> setEase;
    float atHalf;
  };
  const Case cases[] = {
      {"default is OutQuad", [](engine::TweenHandle) {}, 0.75f},
      {"Linear", [](engine::TweenHandle h) { h.SetEase(Ease::Linear); }, 0.5f},
      {"InCubic by name", [](engine::TweenHandle h) { h.SetEase(*engine::EaseFromName("InCubic")); }, 0.125f},
      // (x-1)^2 ((s+1)(x-1) + s) + 1 at x = 0.5, s = 1.70158
      {"OutBack", [](engine::TweenHandle h) { h.SetEase(Ease::OutBack); }, 1.0876975f},
      {"OutBack overshoot 0", [](engine::TweenHandle h) { h.SetEase(Ease::OutBack, 0.0f); }, 0.875f},
      // value = start + change * curve(x): a curve rising to 2 gives twice the change
      {"curve", [](engine::TweenHandle h) { h.SetEase(engine::AnimationCurve::Linear(0, 0, 1, 2)); }, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float value = 0.0f;
    c.setEase(Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f));
    Frames(2);
    EXPECT_NEAR(value, c.atHalf, 1e-5f);
    Tweens::KillAll();
  }
}

TEST_F(TweenTest, FadeWritesAlphaOnlyWhileAColourTweenWritesEveryChannel) {
  struct Case {
    bool fade;
    engine::Color afterTwoFrames;
  };
  // From (0.2, 0.4, 0.6, 1); something else sets red to 0.9 after the first frame.
  const Case cases[] = {
      {true, {0.9f, 0.4f, 0.6f, 0.5f}},
      {false, {0.1f, 0.2f, 0.3f, 0.5f}},  // To (0, 0, 0, 0): half way from the start values
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fade ? "fade" : "colour");
    engine::Color color{0.2f, 0.4f, 0.6f, 1.0f};
    auto get = [&] { return color; };
    auto set = [&](engine::Color v) { color = v; };
    if (c.fade)
      Tweens::Fade(get, set, 0.0f, 1.0f).SetEase(Ease::Linear);
    else
      Tweens::To(get, set, engine::Color::Clear, 1.0f).SetEase(Ease::Linear);
    Frames(1);
    color.r = 0.9f;
    Frames(1);
    EXPECT_NEAR(color.r, c.afterTwoFrames.r, 1e-5f);
    EXPECT_NEAR(color.g, c.afterTwoFrames.g, 1e-5f);
    EXPECT_NEAR(color.b, c.afterTwoFrames.b, 1e-5f);
    EXPECT_NEAR(color.a, c.afterTwoFrames.a, 1e-5f);
    Tweens::KillAll();
  }
}

TEST_F(TweenTest, PunchSegmentsOffsetsAndExactReturn) {
  struct Case {
    const char* name;
    glm::vec3 punch;
    float duration;
    int vibrato;
    float elasticity;
    std::vector<double> segments;  // seconds each segment lasts
    std::vector<float> offsets;    // offset along the punch direction at each segment's end
  };
  const Case cases[] = {
      // vibrato 10 over 0.25 s: n = max(2, trunc(2.5)) = 2 segments of 0.25·1/3 and 0.25·2/3 s
      // (segment i lasts duration·(i+1)/(n(n+1)/2)); offsets: the punch, then back to 0.
      {"scale punch 10 x 0.25 s", {0.25f, 0.25f, 0.25f}, 0.25f, 10, 1.0f, {0.25 / 3, 0.25 * 2 / 3}, {1.0f, 0.0f}},
      // vibrato 10 over 0.5 s: n = 5, segments 0.5·{1,2,3,4,5}/15 s; |punch| = 1, decay 0.2;
      // elasticity 0.5 halves the backward swings: +1, -0.8·0.5, +0.6, -0.4·0.5, 0.
      {"5 segments, elasticity 0.5", {0, 1, 0}, 0.5f, 10, 0.5f,
       {0.5 / 15, 1.0 / 15, 1.5 / 15, 2.0 / 15, 2.5 / 15}, {1.0f, -0.4f, 0.6f, -0.2f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Transform& t = NewTransform();
    const glm::vec3 start{1.0f, 2.0f, 3.0f};
    t.SetLocalScale(start);
    const glm::vec3 unit = c.punch / glm::length(c.punch);
    bool completed = false;
    Tweens::PunchScale(t, c.punch, c.duration, c.vibrato, c.elasticity).OnComplete([&] { completed = true; });
    for (size_t i = 0; i < c.segments.size(); ++i) {
      // Half way through the segment the OutQuad from the previous offset stands at 0.75.
      const float previous = i == 0 ? 0.0f : c.offsets[i - 1];
      const float half = previous + (c.offsets[i] - previous) * 0.75f;
      runtime.Frame(c.segments[i] / 2);
      EXPECT_TRUE(Near(t.LocalScale(), start + unit * glm::length(c.punch) * half, 1e-4f)) << "middle of " << i;
      runtime.Frame(c.segments[i] / 2);
      if (i + 1 < c.segments.size()) {
        EXPECT_TRUE(Near(t.LocalScale(), start + unit * glm::length(c.punch) * c.offsets[i], 1e-4f)) << "end of " << i;
      }
    }
    Frames(1);  // finishes whatever float rounding of the frame sum left of the last segment
    EXPECT_TRUE(completed);
    EXPECT_EQ(t.LocalScale(), start);  // exactly, not nearly
  }
}

TEST_F(TweenTest, TimeScalesEngineAndTween) {
  struct Case {
    float engineScale;
    float tweenScale;
    bool independent;
    float x;  // after two frames of 0.125 s, linear over 1 s
  };
  const Case cases[] = {
      {1, 1, false, 0.25f}, {0.5f, 1, false, 0.125f}, {1, 2, false, 0.5f}, {0.5f, 2, false, 0.25f},
      {0, 1, false, 0.0f},  // frozen game freezes normal tweens
      {0, 1, true, 0.25f},  // but not independent ones
      {0, 2, true, 0.25f},  // which run on plain real time
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "engine " << c.engineScale << " tween " << c.tweenScale
                                    << (c.independent ? " independent" : ""));
    engine::Time::SetTimeScale(c.engineScale);
    runtime.GetTweens().SetTimeScale(c.tweenScale);
    engine::Transform& t = NewTransform();
    Tweens::Move(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUpdate(c.independent);
    Frames(2, 0.125);
    EXPECT_NEAR(t.Position().x, c.x, 1e-6f);
    Tweens::KillAll();
  }
}

TEST_F(TweenTest, DelayedCallFiresOnTheFirstUpdateThatReachesItsDelay) {
  struct Case {
    float seconds;
    bool ignoreTimeScale;
    float engineScale;
    int frame;  // frames of 0.125 s; -1: not within 20
  };
  const Case cases[] = {
      {0.5f, true, 1, 4},    // 0.5 reached exactly: fires
      {0.3f, true, 1, 3},    // 0.375 is the first total past 0.3
      {0.0f, true, 1, 1},
      {0.5f, true, 0, 4},    // unscaled by default: a frozen game still gets it
      {0.5f, false, 0, -1},  // a scaled one waits for game time
      {0.5f, false, 0.5f, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s, scale " << c.engineScale);
    engine::Time::SetTimeScale(c.engineScale);
    int firedAt = -1;
    const auto start = engine::Time::FrameCount();
    Tweens::DelayedCall(
        c.seconds, [&] { firedAt = static_cast<int>(engine::Time::FrameCount() - start); }, c.ignoreTimeScale);
    Frames(20, 0.125);
    EXPECT_EQ(firedAt, c.frame);
    Tweens::KillAll();
  }
}

TEST_F(TweenTest, KillStopsInPlaceOrCompletesButEndlessLoopsOnlyStop) {
  struct Case {
    const char* name;
    int loops;
    float delay;
    bool complete;
    float x;  // after the kill and a few more frames
    int completions;
  };
  // LocalMoveX 0 -> 1 over 1 s, linear; killed after 5 frames of 0.25 s.
  const Case cases[] = {
      {"stop", 2, 0, false, 0.25f, 0},  // 1.25 s in: a quarter into the second cycle
      {"complete", 2, 0, true, 1.0f, 1},
      {"complete during the delay", 1, 10.0f, true, 1.0f, 1},
      {"endless yoyo completed stays put", -1, 0, true, 0.75f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Transform& t = NewTransform();
    int completions = 0, kills = 0;
    const auto handle = Tweens::LocalMoveX(t, 1.0f, 1.0f)
                            .SetEase(Ease::Linear)
                            .SetDelay(c.delay)
                            .SetLoops(c.loops, c.loops < 0 ? LoopType::Yoyo : LoopType::Restart)
                            .OnComplete([&] { ++completions; })
                            .OnKill([&] { ++kills; });
    Frames(5);
    ASSERT_TRUE(handle.IsActive());
    handle.Kill(c.complete);
    EXPECT_EQ(kills, 1);  // outside any tween callback the kill is whole at once
    Frames(3);
    EXPECT_NEAR(t.LocalPosition().x, c.x, 1e-5f);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(kills, 1);
  }
}

TEST_F(TweenTest, TargetDestroyedEndsTheTweenWithoutTouchingIt) {
  struct Fader : engine::Component {
    float alpha = 1.0f;
  };
  auto& go = engine::NewObject("target");
  Fader& fader = go.AddComponent<Fader>();
  int updates = 0, completions = 0, kills = 0;
  const auto move = Tweens::Move(go.GetTransform(), {5, 0, 0}, 1.0f)
                        .OnUpdate([&] { ++updates; })
                        .OnComplete([&] { ++completions; })
                        .OnKill([&] { ++kills; });
  // A raw pointer on purpose: the target check is what keeps the setter from reaching it.
  Fader* raw = &fader;
  const auto fade = Tweens::To([raw] { return raw->alpha; }, [raw](float a) { raw->alpha = a; }, 0.0f, 1.0f)
                        .SetTarget(fader)
                        .OnKill([&] { ++kills; });
  Frames(1);
  EXPECT_EQ(updates, 1);
  engine::Destroy(go);  // goes at the end of the next frame; until then it still answers
  Frames(1);
  EXPECT_EQ(updates, 2);
  Frames(10);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(kills, 2);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(runtime.GetTweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillFromAnUpdateCallbackStopsAtOnceAndOnKillFollowsTheCallback) {
  engine::Transform& a = NewTransform();
  engine::Transform& b = NewTransform();
  std::vector<std::string> trace;
  engine::TweenHandle victim;
  int aUpdates = 0;
  Tweens::LocalMoveX(a, 1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
    if (++aUpdates != 2) return;
    trace.push_back("a kills b");
    victim.Kill();
    trace.push_back("a goes on");
  });
  // Made after a, so it comes later in the same update.
  victim = Tweens::LocalMoveX(b, 1.0f, 1.0f).SetEase(Ease::Linear).OnKill([&] { trace.push_back("b killed"); });
  Frames(1);
  EXPECT_NEAR(b.LocalPosition().x, 0.25f, 1e-6f);
  Frames(3);
  EXPECT_NEAR(b.LocalPosition().x, 0.25f, 1e-6f);  // not advanced in the update that killed it
  EXPECT_NEAR(a.LocalPosition().x, 1.0f, 1e-6f);
  EXPECT_EQ(trace, (std::vector<std::string>{"a kills b", "a goes on", "b killed"}));
}

TEST_F(TweenTest, KillCompletingFromAnOnCompleteLandsFirstSoTheCallerCanRestart) {
  // The game's "kill its tweens completing them, set the scale, tween again" inside a callback.
  engine::Transform& a = NewTransform();
  engine::Transform& group = NewTransform();
  std::vector<std::string> trace;
  Tweens::LocalMoveX(a, 1.0f, 0.25f).OnComplete([&] {
    trace.push_back("a complete");
    EXPECT_EQ(Tweens::Kill(group, true), 1);
    trace.push_back("killed");
    group.SetLocalScale(glm::vec3(0.0f));
    Tweens::Scale(group, 0.5f, 0.5f).SetEase(Ease::Linear);
  });
  Tweens::Scale(group, 3.0f, 2.0f).OnComplete([&] { trace.push_back("group landed"); });
  Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"a complete", "group landed", "killed"}));
  // The killed scale tween comes after a in the frame but writes nothing more; the new one
  // starts next frame from 0.
  EXPECT_EQ(group.LocalScale(), glm::vec3(0.0f));
  Frames(1);
  EXPECT_TRUE(Near(group.LocalScale(), glm::vec3(0.25f)));
}

TEST_F(TweenTest, HandleOfAnEndedTweenStaysInertWhenItsSlotIsReused) {
  engine::Transform& t = NewTransform();
  const auto first = Tweens::LocalMoveX(t, 1.0f, 0.25f);
  Frames(2);
  EXPECT_FALSE(first.IsActive());
  const auto second = Tweens::LocalMoveY(t, 1.0f, 1.0f).SetEase(Ease::Linear);
  EXPECT_EQ(second.Id().Slot, first.Id().Slot);  // the slot came back
  first.Kill(true);
  first.SetLoops(-1);
  EXPECT_TRUE(second.IsActive());
  Frames(2);
  EXPECT_NEAR(t.LocalPosition().y, 0.5f, 1e-6f);
  EXPECT_FALSE(engine::TweenHandle().IsActive());
}

TEST_F(TweenTest, PauseHoldsAndRestartReplaysAKeptTweenFromItsFirstStart) {
  engine::Transform& t = NewTransform();
  int completions = 0;
  const auto handle = Tweens::LocalMoveX(t, 1.0f, 1.0f)
                          .SetEase(Ease::Linear)
                          .SetAutoKill(false)
                          .OnComplete([&] { ++completions; });
  Frames(2);
  handle.Pause();
  Frames(2);
  EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-6f);
  EXPECT_FALSE(handle.IsPlaying());
  handle.Play();
  Frames(3);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(handle.IsActive());  // kept: auto-kill is off
  EXPECT_TRUE(handle.IsComplete());
  t.SetLocalPosition({5, 0, 0});
  handle.Restart();
  EXPECT_EQ(t.LocalPosition().x, 0.0f);  // the start value read the first time
  Frames(2);
  EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-6f);
  Frames(2);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, SteadyFramesOfRunningTweensAllocateNothing) {
  float value = 0.0f;
  int updates = 0;
  for (int i = 0; i < 1000; ++i) {
    engine::Transform& t = NewTransform({static_cast<float>(i), 0, 0});
    Tweens::Move(t, {0, 5, 0}, 1.5f).SetLoops(-1, LoopType::Yoyo).SetRelative();
  }
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.7f)
      .SetLoops(-1, LoopType::Restart)
      .OnUpdate([&] { ++updates; });
  Tweens::NewSequence()
      .Append(Tweens::Scale(NewTransform(), 2.0f, 0.3f))
      .AppendCallback([&] { ++updates; })
      .SetLoops(-1, LoopType::Yoyo);
  Frames(3, 1.0 / 60);
  test::CountAllocations count;
  Frames(120, 1.0 / 60);
  EXPECT_EQ(count.Count(), 0u);
  EXPECT_GT(updates, 120);
}

// [SECTION] a tween's whole life allocates nothing once warm

struct TweenKindCase {
  const char* Name;
  // Starts the kind on t; every callback it sets counts into `calls`.
  std::function<void(engine::Transform& t, int& calls)> Start;
  int Calls;  // what one round adds up to
};
void PrintTo(const TweenKindCase& c, std::ostream* out) { *out << c.Name; }

class TweenKindAllocationTest : public TweenTest, public ::testing::WithParamInterface<TweenKindCase> {
 protected:
  // Starts the kind and plays it out: 40 frames of 1/60 s, longer than any case lasts.
  void Round(engine::Transform& t, int& calls) {
    GetParam().Start(t, calls);
    Frames(40, 1.0 / 60);
  }
};

// Shared by every copy made of it, so handing it to a tween copies no keys.
const engine::AnimationCurve& Overshoot() {
  static const engine::AnimationCurve curve({{0, 0}, {0.7f, 1.2f}, {1, 1}});
  return curve;
}

TEST_P(TweenKindAllocationTest, StartingPlayingAndEndingOneAllocatesNothingOnceWarm) {
  engine::Transform& t = NewTransform();
  int calls = 0;
  Round(t, calls);  // the warm-up: the pool is as big as it needs to be from here on
  ASSERT_EQ(calls, GetParam().Calls) << "the kind played";
  test::CountAllocations allocations;
  Round(t, calls);
  EXPECT_EQ(allocations.Count(), 0u);
  EXPECT_EQ(calls, 2 * GetParam().Calls);
  EXPECT_EQ(Tweens::Manager().ActiveCount(), 0u);
}

void Count(engine::TweenHandle tween, int& calls) {
  tween.OnStart([&calls] { ++calls; }).OnComplete([&calls] { ++calls; }).OnKill([&calls] { ++calls; });
}

void Move(engine::Transform& t, int& calls) { Count(Tweens::Move(t, {1, 2, 3}, 0.25f), calls); }
void MoveYRelativeDelayedAndLooped(engine::Transform& t, int& calls) {
  Count(Tweens::MoveY(t, 1, 0.1f).SetRelative().SetDelay(0.05f).SetLoops(2, LoopType::Yoyo), calls);
}
void LocalRotateBeyond360(engine::Transform& t, int& calls) {
  Count(Tweens::LocalRotate(t, {0, -360, 0}, 0.25f, RotateMode::FastBeyond360), calls);
}
void RotateAboutTheWorldAxes(engine::Transform& t, int& calls) {
  Count(Tweens::Rotate(t, {0, 90, 0}, 0.25f, RotateMode::WorldAxisAdd), calls);
}
void ScaleOnACurve(engine::Transform& t, int& calls) { Count(Tweens::Scale(t, 2, 0.25f).SetEase(Overshoot()), calls); }
void PunchScale(engine::Transform& t, int& calls) { Count(Tweens::PunchScale(t, glm::vec3(0.25f), 0.5f), calls); }
void PunchPosition(engine::Transform& t, int& calls) {
  Count(Tweens::PunchPosition(t, {0, 1, 0}, 0.5f, 20), calls);
}
void FloatValue(engine::Transform& t, int& calls) {
  Count(Tweens::To([&t] { return t.Position().x; }, [&t](float x) { t.SetPosition({x, 0, 0}); }, 4.0f, 0.25f), calls);
}
void Vec2Value(engine::Transform& t, int& calls) {
  Count(Tweens::To([&t] { return glm::vec2(t.Position()); }, [&t](glm::vec2 v) { t.SetPosition({v, 0}); },
                   glm::vec2(1, 2), 0.25f),
        calls);
}
void Vec3Value(engine::Transform& t, int& calls) {
  Count(Tweens::To([&t] { return t.LocalScale(); }, [&t](glm::vec3 v) { t.SetLocalScale(v); }, glm::vec3(3), 0.25f),
        calls);
}
void ColourAndItsFade(engine::Transform& t, int& calls) {
  const auto get = [&t] { return engine::Color(t.Position().x, 0, 0, t.Position().y); };
  const auto set = [&t](engine::Color c) { t.SetPosition({c.r, c.a, 0}); };
  Count(Tweens::To(get, set, engine::Color(1, 0, 0, 1), 0.25f), calls);
  Count(Tweens::Fade(get, set, 0.0f, 0.25f).SetDelay(0.3f), calls);
}
void DelayedCallOnGameTime(engine::Transform&, int& calls) { Tweens::DelayedCall(0.1f, [&calls] { ++calls; }, false); }
void KilledCompletingByItsTarget(engine::Transform& t, int& calls) {
  Count(Tweens::Move(t, {1, 0, 0}, 1.0f), calls);
  Count(Tweens::Scale(t, 2, 1.0f), calls);
  // Before its first update: to the end, OnComplete and OnKill, but no OnStart.
  EXPECT_EQ(Tweens::Kill(t, true), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenKindAllocationTest,
    ::testing::Values(TweenKindCase{"Move", Move, 3},
                      TweenKindCase{"MoveYRelativeDelayedAndLooped", MoveYRelativeDelayedAndLooped, 3},
                      TweenKindCase{"LocalRotateBeyond360", LocalRotateBeyond360, 3},
                      TweenKindCase{"RotateAboutTheWorldAxes", RotateAboutTheWorldAxes, 3},
                      TweenKindCase{"ScaleOnACurve", ScaleOnACurve, 3},
                      TweenKindCase{"PunchScale", PunchScale, 3}, TweenKindCase{"PunchPosition", PunchPosition, 3},
                      TweenKindCase{"FloatThroughGetterAndSetter", FloatValue, 3},
                      TweenKindCase{"Vec2ThroughGetterAndSetter", Vec2Value, 3},
                      TweenKindCase{"Vec3ThroughGetterAndSetter", Vec3Value, 3},
                      TweenKindCase{"ColourAndItsFade", ColourAndItsFade, 6},
                      TweenKindCase{"DelayedCallOnGameTime", DelayedCallOnGameTime, 1},
                      TweenKindCase{"KilledCompletingByItsTarget", KilledCompletingByItsTarget, 4}),
    [](const ::testing::TestParamInfo<TweenKindCase>& param) { return std::string(param.param.Name); });

}  // namespace
