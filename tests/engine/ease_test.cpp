// Eases: the equations at fixed points, worked out by hand (d = 1 unless stated), plus the
// time scaling, parameter and naming behaviour that tweens and content files rely on.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/tween/ease.h"

namespace engine {
namespace {

constexpr float Tolerance = 1e-5f;
constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;

struct EaseCase {
  Ease ease;
  float at[5];  // x = 0, 0.25, 0.5, 0.75, 1
};

// s = 1.70158 (Back overshoot and Elastic amplitude). Elastic: p = 0.3 (0.45 for InOut),
// shift = p / 2pi * asin(1 / a) = 0.0299943249 (0.0449914873 for InOut).
// OutBounce(x) = 7.5625 x^2 on [0, 1/2.75), then 7.5625 (x - c)^2 + 0.75 / 0.9375 / 0.984375
// with c = 1.5, 2.25, 2.625 over 2.75.
const EaseCase Cases[] = {
    {Ease::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    // 1 - cos(x pi/2)
    {Ease::InSine, {0.0f, 0.0761204675f, 0.292893219f, 0.617316568f, 1.0f}},
    // sin(x pi/2)
    {Ease::OutSine, {0.0f, 0.382683432f, 0.707106781f, 0.923879533f, 1.0f}},
    // -(cos(pi x) - 1) / 2
    {Ease::InOutSine, {0.0f, 0.146446609f, 0.5f, 0.853553391f, 1.0f}},
    // x^2
    {Ease::InQuad, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    // -x (x - 2)
    {Ease::OutQuad, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    // (2x)^2 / 2, then 1 - (2 - 2x)^2 / 2
    {Ease::InOutQuad, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    // x^3
    {Ease::InCubic, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    // (x - 1)^3 + 1
    {Ease::OutCubic, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    // (2x)^3 / 2, then ((2x - 2)^3 + 2) / 2
    {Ease::InOutCubic, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    // x^4
    {Ease::InQuart, {0.0f, 0.00390625f, 0.0625f, 0.31640625f, 1.0f}},
    // 1 - (x - 1)^4
    {Ease::OutQuart, {0.0f, 0.68359375f, 0.9375f, 0.99609375f, 1.0f}},
    // (2x)^4 / 2, then -((2x - 2)^4 - 2) / 2
    {Ease::InOutQuart, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
    // x^5
    {Ease::InQuint, {0.0f, 0.0009765625f, 0.03125f, 0.237304688f, 1.0f}},
    // (x - 1)^5 + 1
    {Ease::OutQuint, {0.0f, 0.762695312f, 0.96875f, 0.999023438f, 1.0f}},
    // (2x)^5 / 2, then ((2x - 2)^5 + 2) / 2
    {Ease::InOutQuint, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    // 0 at 0, else 2^(10 (x - 1))
    {Ease::InExpo, {0.0f, 0.00552427173f, 0.03125f, 0.176776695f, 1.0f}},
    // 1 at 1, else 1 - 2^(-10 x)
    {Ease::OutExpo, {0.0f, 0.823223305f, 0.96875f, 0.994475728f, 1.0f}},
    // 2^(10 (2x - 1)) / 2, then (2 - 2^(-10 (2x - 1))) / 2
    {Ease::InOutExpo, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    // 1 - sqrt(1 - x^2)
    {Ease::InCirc, {0.0f, 0.0317541634f, 0.133974596f, 0.338562172f, 1.0f}},
    // sqrt(1 - (x - 1)^2)
    {Ease::OutCirc, {0.0f, 0.661437828f, 0.866025404f, 0.968245837f, 1.0f}},
    // (1 - sqrt(1 - (2x)^2)) / 2, then (sqrt(1 - (2x - 2)^2) + 1) / 2
    {Ease::InOutCirc, {0.0f, 0.0669872981f, 0.5f, 0.933012702f, 1.0f}},
    // -(a 2^(10 (x - 1)) sin(((x - 1) - shift) 2pi / p))
    {Ease::InElastic, {0.0f, -0.00552427173f, -0.0528837405f, -0.122378917f, 1.0f}},
    // a 2^(-10 x) sin((x - shift) 2pi / p) + 1
    {Ease::OutElastic, {0.0f, 0.700844388f, 0.97836626f, 1.00552427f, 1.0f}},
    // y = 2x - 1: y < 0: -a 2^(10 y) sin((y - shift) 2pi / p) / 2, else a 2^(-10 y) sin(...) / 2 + 1
    {Ease::InOutElastic, {0.0f, 0.0257966697f, 0.5f, 1.00185778f, 1.0f}},
    // x^2 ((s + 1) x - s)
    {Ease::InBack, {0.0f, -0.0641365625f, -0.0876975f, 0.182590312f, 1.0f}},
    // (x - 1)^2 ((s + 1)(x - 1) + s) + 1
    {Ease::OutBack, {0.0f, 0.817409688f, 1.0876975f, 1.06413656f, 1.0f}},
    // k = 1.525 s, y = 2x: y^2 ((k + 1) y - k) / 2, then ((y - 2)^2 ((k + 1)(y - 2) + k) + 2) / 2
    {Ease::InOutBack, {0.0f, -0.0996818437f, 0.5f, 1.09968184f, 1.0f}},
    // 1 - OutBounce(1 - x)
    {Ease::InBounce, {0.0f, 0.02734375f, 0.234375f, 0.52734375f, 1.0f}},
    {Ease::OutBounce, {0.0f, 0.47265625f, 0.765625f, 0.97265625f, 1.0f}},
    // (1 - OutBounce(1 - 2x)) / 2, then OutBounce(2x - 1) / 2 + 1/2
    {Ease::InOutBounce, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
};

TEST(EaseTest, EveryEaseIsInTheTable) {
  std::set<Ease> covered;
  for (const EaseCase& c : Cases) covered.insert(c.ease);
  for (int i = 0; i < EaseCount; ++i) {
    EXPECT_TRUE(covered.contains(static_cast<Ease>(i))) << EaseName(static_cast<Ease>(i));
  }
}

TEST(EaseTest, MatchesHandComputedValues) {
  const float xs[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  for (const EaseCase& c : Cases) {
    for (int i = 0; i < 5; ++i) {
      EXPECT_NEAR(Evaluate(c.ease, xs[i], 1.0f), c.at[i], Tolerance) << EaseName(c.ease) << " at x = " << xs[i];
    }
  }
}

// The fraction depends on elapsed / duration only; for Elastic this holds because the
// default period is a share of the duration.
TEST(EaseTest, DependsOnlyOnTheFractionOfTheDuration) {
  for (const EaseCase& c : Cases) {
    EXPECT_NEAR(Evaluate(c.ease, 0.625f, 2.5f), c.at[1], Tolerance) << EaseName(c.ease);
    EXPECT_NEAR(Evaluate(c.ease, 1.5f, 2.0f), c.at[3], Tolerance) << EaseName(c.ease);
  }
}

// The table's points miss the last two arcs of the bounce; one point on each arc.
TEST(EaseTest, OutBounceFollowsEachArc) {
  const std::pair<float, float> points[] = {
      {0.3f, 0.680625f},    // 7.5625 * 0.3^2
      {0.6f, 0.7725f},      // 7.5625 (0.6 - 1.5/2.75)^2 + 0.75
      {0.9f, 0.988125f},    // 7.5625 (0.9 - 2.25/2.75)^2 + 0.9375
      {0.95f, 0.98453125f}, // 7.5625 (0.95 - 2.625/2.75)^2 + 0.984375
  };
  for (const auto& [x, expected] : points) EXPECT_NEAR(Evaluate(Ease::OutBounce, x, 1.0f), expected, Tolerance) << x;
}

TEST(EaseTest, ZeroOrNegativeDurationIsFinished) {
  for (int i = 0; i < EaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_EQ(Evaluate(ease, 0.0f, 0.0f), 1.0f) << EaseName(ease);
    EXPECT_EQ(Evaluate(ease, 0.3f, -1.0f), 1.0f) << EaseName(ease);
  }
}

TEST(EaseTest, EndsAreExactForTheGuardedEases) {
  // These equations would miss 0 or 1 by a hair without their special cases.
  EXPECT_EQ(Evaluate(Ease::InExpo, 0.0f, 0.7f), 0.0f);
  EXPECT_EQ(Evaluate(Ease::OutExpo, 0.7f, 0.7f), 1.0f);
  EXPECT_EQ(Evaluate(Ease::InOutExpo, 0.0f, 0.7f), 0.0f);
  EXPECT_EQ(Evaluate(Ease::InOutExpo, 0.7f, 0.7f), 1.0f);
  for (Ease ease : {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}) {
    EXPECT_EQ(Evaluate(ease, 0.0f, 0.7f), 0.0f) << EaseName(ease);
    EXPECT_EQ(Evaluate(ease, 0.7f, 0.7f), 1.0f) << EaseName(ease);
  }
}

TEST(EaseTest, IsNotClampedPastTheEnd) {
  EXPECT_NEAR(Evaluate(Ease::Linear, 3.0f, 2.0f), 1.5f, Tolerance);
  EXPECT_NEAR(Evaluate(Ease::OutQuad, 3.0f, 2.0f), 0.75f, Tolerance);  // -1.5 (1.5 - 2)
  EXPECT_NEAR(Evaluate(Ease::InCubic, -1.0f, 2.0f), -0.125f, Tolerance);
  // Circular eases have no real value past the ends; they must still give a number.
  EXPECT_FALSE(std::isnan(Evaluate(Ease::InCirc, 3.0f, 2.0f)));
  EXPECT_FALSE(std::isnan(Evaluate(Ease::OutCirc, 5.0f, 2.0f)));
}

TEST(EaseTest, BackUsesTheGivenOvershoot) {
  // s = 0: (x - 1)^3 + 1 at 0.5 = 0.875; s = 3: 0.25 (4 (-0.5) + 3) + 1 = 1.25
  EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 1.0f, 0.0f), 0.875f, Tolerance);
  EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 1.0f, 3.0f), 1.25f, Tolerance);
  // s = 3: 0.25 (4 * 0.5 - 3) = -0.25
  EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 1.0f, 3.0f), -0.25f, Tolerance);
}

TEST(EaseTest, ElasticUsesTheGivenPeriodAndAmplitude) {
  // p = 0.5, a = 1.70158: shift = 0.5 / 2pi * asin(1 / a) = 0.0499905415;
  // a 2^(-2.5) sin((0.25 - shift) 2pi / 0.5) + 1 = 1.1767767
  EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.25f, 1.0f, DefaultOvershoot, 0.5f), 1.17677670f, Tolerance);
  // a < 1 is raised to 1 with shift = p / 4 = 0.075: 2^(-2.5) sin(0.175 * 2pi / 0.3) + 1 = 0.91161165
  EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.25f, 1.0f, 0.5f), 0.911611652f, Tolerance);
  // The period is a time: with d = 2 and p = 0.3 (not scaled), x = 0.125: shift = 0.0299943249,
  // a 2^(-1.25) sin((0.25 - shift) 2pi / 0.3) + 1 = 1.70158 * 0.420448208 * -0.994534313 + 1
  EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.25f, 2.0f, DefaultOvershoot, 0.3f), 0.288484035f, Tolerance);
}

TEST(EaseNameTest, RoundTripsEveryEase) {
  std::set<std::string> seen;
  for (int i = 0; i < EaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    const std::string_view name = EaseName(ease);
    ASSERT_FALSE(name.empty()) << "ease #" << i;
    EXPECT_TRUE(seen.insert(std::string(name)).second) << "duplicate name " << name;
    EXPECT_EQ(EaseFromName(name), ease) << name;
  }
}

TEST(EaseNameTest, NamesAreTheEnumeratorNames) {
  const std::pair<std::string_view, Ease> known[] = {
      {"Linear", Ease::Linear},         {"OutBack", Ease::OutBack},     {"InSine", Ease::InSine},
      {"InOutSine", Ease::InOutSine},   {"OutQuad", Ease::OutQuad},     {"OutElastic", Ease::OutElastic},
      {"InOutBounce", Ease::InOutBounce}, {"InExpo", Ease::InExpo},
  };
  for (const auto& [name, ease] : known) {
    EXPECT_EQ(EaseName(ease), name);
    EXPECT_EQ(EaseFromName(name), ease) << name;
  }
}

TEST(EaseNameTest, RejectsUnknownNames) {
  for (std::string_view bad : {"", "outback", "OUTBACK", "OutBack ", " OutBack", "Flash", "Custom", "Out Back"}) {
    EXPECT_FALSE(EaseFromName(bad).has_value()) << "'" << bad << "'";
  }
  EXPECT_TRUE(EaseName(static_cast<Ease>(EaseCount)).empty());
}

}  // namespace
}  // namespace engine
