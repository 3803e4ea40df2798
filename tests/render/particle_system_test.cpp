// Particle systems, simulated headless: emission, lifetime, motion and the play controls.

#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/runtime/time.h"
#include "support/runtime_fixture.h"

namespace test {
namespace {

using engine::ParticleSystem;

// MakeSystem switches off what would emit or move particles unasked, so a test counts just those
// it requests. The fields are set before a frame runs, early enough to keep the system from
// starting by itself, and the fixed seed makes runs repeatable.
class ParticleSystemTest : public RuntimeTest {
 protected:
  ParticleSystem& MakeSystem(engine::Transform* parent = nullptr) {
    engine::GameObject& go = engine::NewObject("Fx", parent);
    auto& s = go.AddComponent<ParticleSystem>();
    s.PlayOnAwake = false;
    s.RateOverTime = 0.f;
    s.StartLifetime = 1.f;
    s.StartSpeed = 0.f;
    s.RandomSeed = 7;
    return s;
  }
};

TEST_F(ParticleSystemTest, BurstEmitsItsCountOnceWhenItsTimeIsReached) {
  struct Case {
    float BurstTime;
    int FramesBefore;  // frames that must not yet show it
  };
  // The second burst must fall between the ends of frames 15 and 16. With steps of 1/60 s these
  // are 0.25 s and about 0.267 s, and 0.255 s lies between them.
  for (Case c : {Case{0.f, 0}, Case{0.255f, 15}}) {
    SCOPED_TRACE(c.BurstTime);
    ParticleSystem& s = MakeSystem();
    s.Duration = 2.f;
    s.Looping = false;
    s.StartLifetime = 5.f;
    s.Bursts = {{c.BurstTime, 12}};
    s.Play();
    for (int i = 0; i < c.FramesBefore; ++i) {
      runtime.RunFrames(1);
      ASSERT_EQ(s.ParticleCount(), 0u) << "frame " << i;
    }
    runtime.RunFrames(1);
    EXPECT_EQ(s.ParticleCount(), 12u);
    // The particles live for 5 s, so none can die during these frames and hide a second burst
    // behind an unchanged count.
    runtime.RunFrames(60);
    EXPECT_EQ(s.ParticleCount(), 12u);  // not again within the cycle
    engine::Destroy(s.GetGameObject());
  }
}

TEST_F(ParticleSystemTest, LoopingBurstRepeatsEveryCycle) {
  ParticleSystem& s = MakeSystem();
  s.Duration = 0.5f;
  // A lifetime far beyond the run keeps the particles of earlier cycles, so the count is the sum
  // of the bursts: 4 × 3 = 12.
  s.StartLifetime = 10.f;
  s.Bursts = {{0.f, 3}};
  s.Play();
  runtime.RunFor(1.6);  // cycles start at 0, 0.5, 1.0 and 1.5
  EXPECT_EQ(s.ParticleCount(), 12u);
  EXPECT_TRUE(s.IsPlaying());
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsThatManyPerSecond) {
  ParticleSystem& s = MakeSystem();
  s.RateOverTime = 30.f;
  s.StartLifetime = 10.f;
  s.Duration = 5.f;
  s.Play();
  runtime.RunFor(2.0);
  // 30 a second for 2 s gives 60. One particle of slack covers a fraction still waiting at the
  // last frame.
  EXPECT_NEAR(static_cast<double>(s.ParticleCount()), 60.0, 1.0);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
  ParticleSystem& s = MakeSystem();
  s.MaxParticles = 5;
  // Emit works without Play, and the cap holds for it too: 15 of the 20 are not created.
  s.Emit(20);
  EXPECT_EQ(s.ParticleCount(), 5u);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetimeAndAOneShotThenStops) {
  ParticleSystem& s = MakeSystem();
  s.Looping = false;
  s.Duration = 0.1f;
  s.StartLifetime = 0.5f;
  s.Bursts = {{0.f, 4}};
  s.Play();
  runtime.RunFrames(1);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_FALSE(s.Particles().empty());
  // The burst is now at least 0.45 s old, short of its 0.5 s lifetime, while the 0.1 s duration is
  // long over. A one-shot therefore counts as playing until its last particle is gone, which the
  // next 0.1 s brings about.
  runtime.RunFor(0.45);
  EXPECT_EQ(s.ParticleCount(), 4u);
  EXPECT_TRUE(s.IsPlaying());
  runtime.RunFor(0.1);
  EXPECT_EQ(s.ParticleCount(), 0u);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_FALSE(s.IsAlive());
}

TEST_F(ParticleSystemTest, GravityPullsDownInWorldSpaceAndSpeedFollowsTheCone) {
  ParticleSystem& s = MakeSystem();
  s.Shape = engine::ParticleShape::Point;
  s.StartSpeed = 2.f;
  s.GravityModifier = 1.f;
  s.SimulationSpace = engine::ParticleSpace::World;
  s.StartLifetime = 10.f;
  s.Emit(1);
  runtime.RunFor(1.0);
  const glm::vec3 p = s.WorldPosition(s.Particles().front());
  EXPECT_NEAR(p.z, 2.f, 0.02f);       // along the system's +z at the start speed
  // Half of 9.81 times one second squared is a fall of 4.905. The wider tolerance allows for
  // motion computed in steps, which strays a little from the exact formula.
  EXPECT_NEAR(p.y, -0.5f * 9.81f, 0.15f);  // and falling
}

TEST_F(ParticleSystemTest, LocalSpaceParticlesMoveWithTheirSystem) {
  struct Case {
    engine::ParticleSpace Space;
    float ExpectedX;
  };
  for (Case c : {Case{engine::ParticleSpace::Local, 5.f}, Case{engine::ParticleSpace::World, 0.f}}) {
    ParticleSystem& s = MakeSystem();
    s.Shape = engine::ParticleShape::Point;
    s.SimulationSpace = c.Space;
    s.Emit(1);
    // The system moves after emitting and no frame runs in between, so the change comes from
    // WorldPosition alone: a local particle at 0 is carried to 5, a world one stays at 0.
    s.GetTransform().SetPosition({5.f, 0.f, 0.f});
    EXPECT_FLOAT_EQ(s.WorldPosition(s.Particles().front()).x, c.ExpectedX);
    engine::Destroy(s.GetGameObject());
  }
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirCurvesOverLife) {
  ParticleSystem& s = MakeSystem();
  s.StartSize = 2.f;
  s.StartLifetime = 1.f;
  s.SizeOverLifetime = engine::AnimationCurve::Linear(0.f, 1.f, 1.f, 0.f);
  s.ColorOverLifetime = engine::Gradient({{engine::Color::White, 0.f}, {engine::Color::Red, 1.f}},
                                         {{1.f, 0.f}, {0.f, 1.f}});
  s.SetStartColor(engine::Color(1.f, 1.f, 0.5f, 1.f));
  s.Emit(1);
  runtime.RunFor(0.5);
  const engine::Particle& p = s.Particles().front();
  // Half way through its life the curve gives 0.5, so the start size of 2 becomes 1.
  EXPECT_NEAR(s.CurrentSize(p), 1.f, 0.02f);
  const engine::Color c = s.CurrentColor(p);
  EXPECT_NEAR(c.r, 1.f, 0.01f);
  EXPECT_NEAR(c.g, 0.5f, 0.02f);   // start 1 times a gradient half way to red
  EXPECT_NEAR(c.b, 0.25f, 0.01f);  // start 0.5 times 0.5
  EXPECT_NEAR(c.a, 0.5f, 0.02f);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystemsUnlessToldNot) {
  ParticleSystem& parent = MakeSystem();
  ParticleSystem& child = MakeSystem(&parent.GetTransform());
  parent.Play(false);
  EXPECT_TRUE(parent.IsPlaying());
  EXPECT_FALSE(child.IsPlaying());
  // The parent is already playing here, and the call must still reach the child.
  parent.Play();
  EXPECT_TRUE(child.IsPlaying());
  parent.Stop(false);
  EXPECT_FALSE(parent.IsPlaying());
  EXPECT_TRUE(child.IsPlaying());
  parent.Stop();
  EXPECT_FALSE(child.IsPlaying());
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOnUnlessItClearsThem) {
  ParticleSystem& parent = MakeSystem();
  ParticleSystem& child = MakeSystem(&parent.GetTransform());
  parent.Play();
  parent.Emit(3);
  child.Emit(3);
  parent.Stop();
  runtime.RunFrames(1);
  // A plain Stop ends emission but spares the particles, so the system is still alive. Clearing
  // has to be asked for, and then reaches the child as well.
  EXPECT_EQ(parent.ParticleCount(), 3u);
  EXPECT_TRUE(parent.IsAlive());
  parent.Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(parent.ParticleCount(), 0u);
  EXPECT_EQ(child.ParticleCount(), 0u);
  child.Emit(2);
  // The argument limits the call to the parent, so the child's two new particles survive until the
  // next call.
  parent.Clear(false);
  EXPECT_EQ(child.ParticleCount(), 2u);
  parent.Clear();
  EXPECT_EQ(child.ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, UnscaledSystemsKeepMovingWhenTheGameIsFrozen) {
  ParticleSystem& scaled = MakeSystem();
  ParticleSystem& unscaled = MakeSystem();
  unscaled.UseUnscaledTime = true;
  for (ParticleSystem* s : {&scaled, &unscaled}) {
    // Shorter than the second that is run below, so a system whose time moves must lose its
    // particle and a frozen one must keep it.
    s->StartLifetime = 0.5f;
    s->Emit(1);
  }
  engine::Time::SetTimeScale(0.f);
  runtime.RunFor(1.0);
  EXPECT_EQ(scaled.ParticleCount(), 1u);
  EXPECT_EQ(unscaled.ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenTheObjectBecomesActiveAndDeactivationClears) {
  // Built without MakeSystem, because that helper turns off the automatic start tested here.
  engine::GameObject& go = engine::NewObject("Fx");
  auto& s = go.AddComponent<ParticleSystem>();
  s.RateOverTime = 100.f;
  runtime.RunFrames(2);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_GT(s.ParticleCount(), 0u);
  // No frame runs before the checks, so deactivating must clear the particles and stop the system
  // at once.
  go.SetActive(false);
  EXPECT_EQ(s.ParticleCount(), 0u);
  EXPECT_FALSE(s.IsPlaying());
  go.SetActive(true);
  runtime.RunFrames(1);
  EXPECT_TRUE(s.IsPlaying());

  // Switched off right after being added: it never starts.
  auto& quiet = engine::NewObject("Quiet").AddComponent<ParticleSystem>();
  quiet.PlayOnAwake = false;
  runtime.RunFrames(3);
  EXPECT_FALSE(quiet.IsPlaying());
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
  // Each call builds a new system and destroys it afterwards, so two results can differ through
  // the seed alone, not through state left by an earlier run.
  auto positions = [this](uint32_t seed) {
    ParticleSystem& s = MakeSystem();
    s.RandomSeed = seed;
    s.Shape = engine::ParticleShape::Sphere;
    // A range of speeds makes the positions after three frames depend on more than one random
    // draw: direction or place as well as speed.
    s.StartSpeed = {1.f, 3.f};
    s.Emit(5);
    runtime.RunFrames(3);
    std::vector<glm::vec3> out;
    for (const auto& p : s.Particles()) out.push_back(p.Position);
    engine::Destroy(s.GetGameObject());
    return out;
  };
  EXPECT_EQ(positions(99), positions(99));
  // Without this a system that ignored its seed and always produced the same particles would pass.
  EXPECT_NE(positions(99), positions(100));
}

}  // namespace
}  // namespace test
