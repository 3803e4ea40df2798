// The curve-driven scaler the punches and shrinks use: landing exactly, the delay, a curve
// that overshoots, stopping half-way, and a callback that starts the next scale.

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/runtime/scene_api.h"
#include "engine/core/transform.h"
#include "game/hud/object_scaler.h"
#include "support/runtime_fixture.h"

namespace {

using engine::AnimationCurve;
using game::ObjectScaler;

class ObjectScalerTest : public test::RuntimeTest {
 protected:
  ObjectScaler& scaler = engine::NewObject("Scaled").AddComponent<ObjectScaler>();
  float ScaleX() const { return scaler.GetTransform().LocalScale().x; }
};

TEST_F(ObjectScalerTest, TimeZeroLandsOnTheFrameAfterTheDelayAndCallsBackOnce) {
  int completed = 0;
  scaler.ScaleTo(glm::vec3(2.0f), AnimationCurve::Linear(0, 0, 1, 1), 0.0f, 0.05f, [&] { ++completed; });
  runtime.RunFrames(3);  // 0.05 s of delay: three frames of 1/60 s use it up
  EXPECT_EQ(completed, 0);
  EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
  runtime.RunFrames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(scaler.GetTransform().LocalScale(), glm::vec3(2.0f));
  runtime.RunFrames(5);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(scaler.IsScaling());
}

TEST_F(ObjectScalerTest, AnOvershootingCurvePassesTheTargetThenSnapsToIt) {
  AnimationCurve overshoot({{0.0f, 0.0f}, {0.5f, 1.5f}, {1.0f, 1.0f}});
  scaler.ScaleTo(glm::vec3(3.0f), overshoot, 1.0f);
  float largest = 0.0f;
  for (int i = 0; i < 70; ++i) {
    runtime.RunFrames(1);
    largest = std::max(largest, ScaleX());
  }
  EXPECT_GT(largest, 3.0f);
  EXPECT_EQ(ScaleX(), 3.0f);
}

TEST_F(ObjectScalerTest, StoppingLeavesTheScaleWhereItIsAndACallbackCanChainTheNextScale) {
  scaler.ScaleTo(glm::vec3(3.0f), AnimationCurve::Linear(0, 0, 1, 1), 1.0f, 0.0f, [] { FAIL() << "stopped"; });
  runtime.RunFor(0.5);
  scaler.StopScaling();
  const float halfway = ScaleX();
  EXPECT_NEAR(halfway, 2.0f, 0.05f);
  runtime.RunFor(1.0);
  EXPECT_EQ(ScaleX(), halfway);

  // A punch: out, and back when it lands.
  scaler.GetTransform().SetLocalScale(glm::vec3(1.0f));
  scaler.ScaleTo(glm::vec3(1.15f), AnimationCurve::Linear(0, 0, 1, 1), 0.08f, 0.0f,
                 [this] { scaler.ScaleTo(glm::vec3(1.0f), AnimationCurve::Linear(0, 0, 1, 1), 0.07f); });
  runtime.RunFor(0.1);
  EXPECT_TRUE(scaler.IsScaling());
  runtime.RunFor(0.1);
  EXPECT_FALSE(scaler.IsScaling());
  EXPECT_EQ(ScaleX(), 1.0f);
}

}  // namespace
