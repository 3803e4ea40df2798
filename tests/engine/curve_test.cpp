// Animation curves, gradients and colour maths: hand-computed Hermite values, copies that share
// their keys, gradient blend and step modes, HSV conversion, hex parsing and the tolerant float
// comparison.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math_util.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/gradient.h"
#include "support/allocation_counter.h"

namespace engine {
namespace {

// Compares curves, gradients and colours with values worked out by hand. Curve tests build keys,
// evaluate them at chosen times and edit them to see which copies change. Gradient tests pass
// points through ExpectGradient to ExpectColorNear, which compares channel by channel. One HSV
// table serves both directions of the conversion. Tolerance is for results that go through
// arithmetic, while values expected to come back unchanged, such as a key's own, are mostly
// compared exactly.
constexpr float Tolerance = 1e-5f;

// The trace names the case in a failure message. EXPECT rather than ASSERT lets one run report
// every channel that is off.
void ExpectColorNear(Color actual, Color expected, const char* where) {
  SCOPED_TRACE(where);
  EXPECT_NEAR(actual.r, expected.r, Tolerance);
  EXPECT_NEAR(actual.g, expected.g, Tolerance);
  EXPECT_NEAR(actual.b, expected.b, Tolerance);
  EXPECT_NEAR(actual.a, expected.a, Tolerance);
}

// ---------------------------------------------------------------- AnimationCurve

struct CurvePoint {
  float time;
  float value;
};

// Keys (0, 1, out 2) and (2, 3, in -1): span 2. With u = t / 2:
// h00 = 2u^3 - 3u^2 + 1, h10 = u^3 - 2u^2 + u, h01 = -2u^3 + 3u^2, h11 = u^3 - u^2 and
// v = h00 * 1 + h10 * 2 * 2 + h01 * 3 + h11 * 2 * (-1).
TEST(CurveTest, HermiteSegmentMatchesHandComputedValues) {
  // A key is time, value, in-tangent, out-tangent. The first key's in-tangent and the last key's
  // out-tangent touch no segment, so they are left at 0.
  const AnimationCurve curve({{0.0f, 1.0f, 0.0f, 2.0f}, {2.0f, 3.0f, -1.0f, 0.0f}});
  const CurvePoint points[] = {
      {0.5f, 1.96875f},  // u = 0.25: 0.84375 + 0.140625 * 4 + 0.15625 * 3 + 0.046875 * 2
      {1.0f, 2.75f},     // u = 0.5: 0.5 + 0.125 * 4 + 0.5 * 3 + 0.125 * 2
      {1.5f, 3.15625f},  // u = 0.75: 0.15625 + 0.046875 * 4 + 0.84375 * 3 + 0.140625 * 2
      {0.0f, 1.0f},      // on the keys: their values
      {2.0f, 3.0f},
      {-1.0f, 1.0f},  // before the first key: the first value, not the tangent's extension
      {-100.0f, 1.0f},
      {2.5f, 3.0f},  // after the last key: the last value
      {1e6f, 3.0f},
  };
  for (const CurvePoint& p : points) {
    EXPECT_NEAR(curve.Evaluate(p.time), p.value, Tolerance) << "t = " << p.time;
  }
}

// The in-tangent of a key shapes only the segment arriving at it, the out-tangent only the
// one leaving it.
TEST(CurveTest, EachTangentShapesOnlyItsOwnSegment) {
  // Keys given as time and value have flat tangents. If the middle key's tangents were swapped,
  // the results would be 5 instead of -7.5 in the first segment and 0.125 * 2 * 100 + 4 = 29
  // instead of 4 in the second.
  const AnimationCurve curve({{0.0f, 0.0f}, {1.0f, 10.0f, 100.0f, 0.0f}, {3.0f, -2.0f}});
  // Segment 0, u = 0.5: h01 * 10 + h11 * 1 * 100 = 5 - 0.125 * 100
  EXPECT_NEAR(curve.Evaluate(0.5f), -7.5f, Tolerance);
  // Segment 1, u = 0.5, flat tangents: (10 + -2) / 2
  EXPECT_NEAR(curve.Evaluate(2.0f), 4.0f, Tolerance);
}

// A curve without keys is 0 everywhere. One key gives its value at any time and its tangents are
// ignored: following the out-tangent of -5 would give 6.5 at t = 0.5.
TEST(CurveTest, EmptyAndSingleKeyCurves) {
  const AnimationCurve empty;
  const AnimationCurve single({{0.4f, 7.0f, 5.0f, -5.0f}});
  for (float t : {-1.0f, 0.0f, 0.4f, 0.5f, 10.0f}) {
    EXPECT_EQ(empty.Evaluate(t), 0.0f) << "t = " << t;
    EXPECT_EQ(single.Evaluate(t), 7.0f) << "t = " << t;
  }
}

// Comparisons with NaN are false, so neither an end check nor a key search can be relied on to
// stop at it. The curve must answer with its first value, here 2.
TEST(CurveTest, NaNTimeDoesNotReadPastTheKeys) {
  const AnimationCurve curve = AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 4.0f);
  EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 2.0f);
}

TEST(CurveTest, KeysAreKeptSortedAndUniqueByTime) {
  // The constructor takes keys in any order and sorts them by time.
  AnimationCurve curve({{2.0f, 20.0f}, {0.0f, 0.0f}, {1.0f, 10.0f}});
  ASSERT_EQ(curve.Length(), 3u);
  EXPECT_EQ(curve.Keys()[0].time, 0.0f);
  EXPECT_EQ(curve.Keys()[1].time, 1.0f);
  EXPECT_EQ(curve.Keys()[2].time, 2.0f);

  // AddKey returns the index at which the key ended up. 1.5 lands between 1 and 2, at index 2; the
  // key at -1 then moves the others up by one, so 3 arrives at index 5.
  EXPECT_EQ(curve.AddKey(1.5f, 15.0f), 2u);
  EXPECT_EQ(curve.AddKey(-1.0f, -10.0f), 0u);
  EXPECT_EQ(curve.AddKey(3.0f, 30.0f), 5u);
  // Same time: the new key replaces the old one instead of making a zero-length segment.
  EXPECT_EQ(curve.AddKey(Keyframe{1.0f, 99.0f, 1.0f, 2.0f}), 2u);
  // Three original keys and three added ones; the replacement at time 1 did not change the count.
  ASSERT_EQ(curve.Length(), 6u);
  EXPECT_EQ(curve.Keys()[2], (Keyframe{1.0f, 99.0f, 1.0f, 2.0f}));
  EXPECT_EQ(curve.Evaluate(1.0f), 99.0f);
  // Strictly rising times mean that no segment has a zero span to divide by.
  for (size_t i = 1; i < curve.Length(); ++i) EXPECT_LT(curve.Keys()[i - 1].time, curve.Keys()[i].time);
}

// A curve handed to a scaler or an ease on every hit is shared, not copied onto the heap; an
// edit gives the edited curve keys of its own and leaves the others as they were.
TEST(CurveTest, CopiesShareTheirKeysUntilOneOfThemIsEdited) {
  AnimationCurve original({{0.0f, 0.0f}, {0.5f, 2.0f}, {1.0f, 1.0f}});
  AnimationCurve assigned;
  {
    // Counts within this block alone, so the allocation for the original's keys stays out of it.
    // Assignment, copy construction and evaluation must all manage without the heap.
    test::CountAllocations allocations;
    assigned = original;
    const AnimationCurve constructed(original);
    EXPECT_EQ(constructed.Evaluate(0.5f), 2.0f);
    EXPECT_EQ(allocations.Count(), 0u);
  }
  AnimationCurve edited = original;
  // The edit gives this curve its own keys first; writing into the shared ones would make the
  // other two four keys long.
  edited.AddKey(0.25f, 7.0f);
  EXPECT_EQ(edited.Evaluate(0.25f), 7.0f);
  EXPECT_EQ(original.Length(), 3u);
  EXPECT_EQ(assigned.Length(), 3u);
  // The curve the copies came from has no special standing: editing it must also leave the shared
  // keys alone, so both copies still read 1 at this time.
  original.AddKey(1.0f, 5.0f);
  EXPECT_EQ(original.Evaluate(1.0f), 5.0f);
  EXPECT_EQ(assigned.Evaluate(1.0f), 1.0f) << "a copy made earlier keeps its keys";
  EXPECT_EQ(edited.Evaluate(1.0f), 1.0f);
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  EXPECT_TRUE(AnimationCurve().Keys().empty());
}

// For the last key to win, keys with equal times must keep their given order through the sort. The
// result matches AddKey, where the newer key replaces the older.
TEST(CurveTest, DuplicateTimesInTheConstructorKeepTheLastKey) {
  const AnimationCurve curve({{0.0f, 0.0f}, {1.0f, 5.0f}, {1.0f, 8.0f}});
  ASSERT_EQ(curve.Length(), 2u);
  EXPECT_EQ(curve.Evaluate(1.0f), 8.0f);
  EXPECT_NEAR(curve.Evaluate(0.5f), 4.0f, Tolerance);  // flat tangents: (0 + 8) / 2
}

TEST(CurveTest, FactoryCurves) {
  // Arguments are start time, start value, end time, end value, so the slope is (6 - 2) / (3 - 1).
  const AnimationCurve linear = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);  // slope 2
  const AnimationCurve easeInOut = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  const AnimationCurve constant = AnimationCurve::Constant(0.0f, 2.0f, 7.0f);
  // Times 0 and 4 lie outside the linear curve's keys at 1 and 3, so they hold the end values 2
  // and 6; a line that went on would give 0 and 8.
  const struct {
    const AnimationCurve* curve;
    float time;
    float value;
  } cases[] = {
      {&linear, 1.5f, 3.0f},  // a slope tangent makes the Hermite segment an exact line
      {&linear, 2.0f, 4.0f},
      {&linear, 2.75f, 5.5f},
      {&linear, 0.0f, 2.0f},
      {&linear, 4.0f, 6.0f},
      {&easeInOut, 0.25f, 0.15625f},  // h01(0.25) = -2/64 + 3/16
      {&easeInOut, 0.5f, 0.5f},
      {&easeInOut, 0.75f, 0.84375f},  // h01(0.75) = -54/64 + 27/16
      {&constant, 0.3f, 7.0f},
      {&constant, 1.9f, 7.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.time), c.value, Tolerance) << "t = " << c.time;
  // The slope is stored on both sides of the segment. With either tangent flat the curve would
  // bend away from the line.
  EXPECT_EQ(linear.Keys()[0].outTangent, 2.0f);
  EXPECT_EQ(linear.Keys()[1].inTangent, 2.0f);
}

TEST(CurveTest, LinearWithZeroSpanIsASingleFlatKey) {
  // The slope would be (5 - 2) / (1 - 1), so no tangent can be derived from it. The one key left
  // has the end value 5, not the start value 2.
  const AnimationCurve curve = AnimationCurve::Linear(1.0f, 2.0f, 1.0f, 5.0f);
  ASSERT_EQ(curve.Length(), 1u);
  EXPECT_EQ(curve.Evaluate(0.0f), 5.0f);
  EXPECT_FALSE(std::isnan(curve.Keys()[0].inTangent));
}

// ---------------------------------------------------------------- Gradient

struct GradientPoint {
  float t;
  Color expected;
};

// Adds t to the trace around each comparison, as the points share one label.
void ExpectGradient(const Gradient& gradient, std::initializer_list<GradientPoint> points) {
  for (const GradientPoint& p : points) {
    SCOPED_TRACE(testing::Message() << "t = " << p.t);
    ExpectColorNear(gradient.Evaluate(p.t), p.expected, "gradient");
  }
}

TEST(GradientTest, BlendInterpolatesColourAndAlphaSeparately) {
  // A colour key is a colour and its time, an alpha key an alpha and its time. The two lists have
  // their own times: at t = 0.25 the colour is halfway from red to green, while alpha has gone
  // 0.3125 of its way to the key at 0.8.
  const Gradient gradient({{Color::Red, 0.0f}, {Color::Green, 0.5f}, {Color::Blue, 1.0f}},
                          {{1.0f, 0.0f}, {0.0f, 0.8f}});
  ExpectGradient(gradient, {
                               {0.0f, {1.0f, 0.0f, 0.0f, 1.0f}},
                               {0.25f, {0.5f, 0.5f, 0.0f, 0.6875f}},  // alpha 1 - 0.25 / 0.8
                               {0.5f, {0.0f, 1.0f, 0.0f, 0.375f}},
                               {0.75f, {0.0f, 0.5f, 0.5f, 0.0625f}},
                               {0.9f, {0.0f, 0.2f, 0.8f, 0.0f}},  // past the last alpha key
                               {1.0f, {0.0f, 0.0f, 1.0f, 0.0f}},
                           });
}

TEST(GradientTest, BlendHoldsTheEndKeysOutsideThem) {
  // The colour at 0.5 is (0.5 - 0.2) / 0.6, or half, of the way to blue. A lone alpha key applies
  // over the whole range, before and after its time.
  const Gradient gradient({{Color::Red, 0.2f}, {Color::Blue, 0.8f}}, {{0.5f, 0.4f}});
  ExpectGradient(gradient, {
                               {0.0f, {1.0f, 0.0f, 0.0f, 0.5f}},
                               {0.1f, {1.0f, 0.0f, 0.0f, 0.5f}},
                               {0.5f, {0.5f, 0.0f, 0.5f, 0.5f}},
                               {0.9f, {0.0f, 0.0f, 1.0f, 0.5f}},
                           });
}

TEST(GradientTest, FixedTakesTheFirstKeyAfterT) {
  // Fixed mode looks up colour and alpha separately. At t = 0.3 the alpha key at 0.3 is already
  // passed, so the one at 0.6 gives 0.9, while the colour is still the green of the key at 0.5.
  const Gradient gradient({{Color::Red, 0.0f}, {Color::Green, 0.5f}, {Color::Blue, 1.0f}},
                          {{0.2f, 0.3f}, {0.9f, 0.6f}}, GradientMode::Fixed);
  ExpectGradient(gradient, {
                               {0.0f, Color::Green.WithAlpha(0.2f)},  // a key at exactly t is not "after" it
                               {0.25f, Color::Green.WithAlpha(0.2f)},
                               {0.3f, Color::Green.WithAlpha(0.9f)},
                               {0.5f, Color::Blue.WithAlpha(0.9f)},
                               {0.7f, Color::Blue.WithAlpha(0.9f)},  // beyond all alpha keys: the last
                               {1.0f, Color::Blue.WithAlpha(0.9f)},  // beyond all colour keys: the last
                           });
}

TEST(GradientTest, InputIsClampedToZeroOne) {
  // Fixed mode shows the clamp: unclamped, t = -1 would pick the key at 0.
  const Gradient fixed({{Color::Red, 0.0f}, {Color::Green, 0.5f}, {Color::Blue, 1.0f}}, {{1.0f, 0.0f}},
                       GradientMode::Fixed);
  // Clamped to 0, this passes over the red key at exactly 0 and takes the green one.
  ExpectColorNear(fixed.Evaluate(-1.0f), Color::Green, "fixed below");
  ExpectColorNear(fixed.Evaluate(2.0f), Color::Blue, "fixed above");

  // Keys outside 0..1 are reachable only up to the clamp.
  const Gradient blend({{Color::Black, -1.0f}, {Color::White, 3.0f}}, {{0.0f, -1.0f}, {1.0f, 3.0f}});
  // The keys span four units, so t clamped to 0 is (0 + 1) / 4 = 0.25 of the way and t clamped to
  // 1 is 0.5.
  ExpectColorNear(blend.Evaluate(-5.0f), {0.25f, 0.25f, 0.25f, 0.25f}, "blend below");
  ExpectColorNear(blend.Evaluate(5.0f), {0.5f, 0.5f, 0.5f, 0.5f}, "blend above");
}

TEST(GradientTest, ColourKeyAlphaIsIgnored) {
  // If the colours' own alphas counted, the middle would blend to 0.2; the alpha key's 0.9 must
  // come out instead.
  const Gradient gradient({{Color(1.0f, 0.0f, 0.0f, 0.1f), 0.0f}, {Color(0.0f, 0.0f, 1.0f, 0.3f), 1.0f}},
                          {{0.9f, 0.0f}});
  ExpectColorNear(gradient.Evaluate(0.5f), {0.5f, 0.0f, 0.5f, 0.9f}, "mid");
}

TEST(GradientTest, UnsortedKeysAreSorted) {
  Gradient gradient;
  // Both lists arrive in reverse and are sorted separately. Once sorted, red fades to blue and
  // alpha falls from 1 to 0, so t = 0.25 gives 0.75 of red and an alpha of 0.75.
  gradient.SetKeys({{Color::Blue, 1.0f}, {Color::Red, 0.0f}}, {{0.0f, 1.0f}, {1.0f, 0.0f}});
  EXPECT_EQ(gradient.ColorKeys()[0].time, 0.0f);
  EXPECT_EQ(gradient.AlphaKeys()[0].time, 0.0f);
  ExpectColorNear(gradient.Evaluate(0.25f), {0.75f, 0.0f, 0.25f, 0.75f}, "quarter");
}

TEST(GradientTest, MissingKeysGiveOpaqueWhite) {
  const Gradient empty;
  ExpectColorNear(empty.Evaluate(0.5f), Color::White, "no keys");
  // An empty list falls back for its own half alone: the colour is white, but the given alpha
  // still applies.
  Gradient alphaOnly({}, {{0.25f, 0.0f}});
  ExpectColorNear(alphaOnly.Evaluate(0.5f), Color::White.WithAlpha(0.25f), "alpha only");
  // Changing the mode keeps the keys. No alpha key lies after 0.5, so the last one is used.
  alphaOnly.SetMode(GradientMode::Fixed);
  ExpectColorNear(alphaOnly.Evaluate(0.5f), Color::White.WithAlpha(0.25f), "alpha only, fixed");
}

// Eleven keys stand 0.1 apart. A list cut off after eight would end at 0.7 and return that for t =
// 0.95.
TEST(GradientTest, AcceptsMoreThanEightKeys) {
  std::vector<GradientColorKey> keys;
  for (int i = 0; i <= 10; ++i) {
    // Dividing the index, rather than adding up 0.1, puts the last key at exactly 1.
    const float t = static_cast<float>(i) / 10.0f;
    keys.push_back({Color(t, 0.0f, 0.0f), t});
  }
  const Gradient gradient(keys, {{1.0f, 0.0f}});
  ExpectColorNear(gradient.Evaluate(0.95f), {0.95f, 0.0f, 0.0f, 1.0f}, "between keys 9 and 10");
}

// ---------------------------------------------------------------- Color

TEST(ColorTest, DefaultsAndConstruction) {
  EXPECT_EQ(Color(), Color(0.0f, 0.0f, 0.0f, 1.0f));
  // Three components mean full opacity.
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
  EXPECT_EQ(Color(glm::vec4(0.1f, 0.2f, 0.3f, 0.4f)), Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f, 0.4f).ToVec4(), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
  // Equality takes alpha into account, so the same hue with another opacity is a different colour.
  EXPECT_NE(Color::Red, Color::Red.WithAlpha(0.5f));
  EXPECT_EQ(Color::Red.WithAlpha(0.5f), Color(1.0f, 0.0f, 0.0f, 0.5f));
  EXPECT_EQ(Color::Clear, Color(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST(ColorTest, LerpClampsAndBlendsEveryChannel) {
  const Color from(0.0f, 1.0f, 0.2f, 0.0f);
  const Color to(1.0f, 0.0f, 0.6f, 1.0f);
  // All four channels move by the same fraction: blue is 0.2 + 0.25 * 0.4 = 0.3.
  ExpectColorNear(Color::Lerp(from, to, 0.25f), {0.25f, 0.75f, 0.3f, 0.25f}, "quarter");
  ExpectColorNear(Color::Lerp(from, to, -0.5f), from, "below");
  ExpectColorNear(Color::Lerp(from, to, 1.5f), to, "above");
  // Neither the fraction nor the result is limited, so channels may leave 0..1: green is 1 - 1.5 =
  // -0.5.
  ExpectColorNear(Color::LerpUnclamped(from, to, 1.5f), {1.5f, -0.5f, 0.8f, 1.5f}, "unclamped above");
  ExpectColorNear(Color::LerpUnclamped(from, to, -0.5f), {-0.5f, 1.5f, 0.0f, -0.5f}, "unclamped below");
}

TEST(ColorTest, Arithmetic) {
  // The operators treat alpha like the other channels and do not clamp: doubling gives a blue of
  // 2, and the difference a green of -0.25.
  const Color x(0.5f, 0.25f, 1.0f, 0.5f);
  ExpectColorNear(x * Color(0.5f, 2.0f, 0.0f, 1.0f), {0.25f, 0.5f, 0.0f, 0.5f}, "tint");
  ExpectColorNear(x * 2.0f, {1.0f, 0.5f, 2.0f, 1.0f}, "scale");
  ExpectColorNear(0.5f * x, {0.25f, 0.125f, 0.5f, 0.25f}, "scale left");
  ExpectColorNear(x + x, {1.0f, 0.5f, 2.0f, 1.0f}, "sum");
  ExpectColorNear(x - Color(0.5f, 0.5f, 0.5f, 0.5f), {0.0f, -0.25f, 0.5f, 0.0f}, "difference");
}

struct HsvCase {
  Color rgb;
  // Hue is a fraction of a full turn, not degrees, so green is 1/3 rather than 120.
  float h, s, v;
};

// h = sixth-of-turn of the largest channel plus (difference of the other two) / chroma, / 6;
// s = chroma / max; v = max.
const HsvCase HsvCases[] = {
    {Color::Red, 0.0f, 1.0f, 1.0f},
    {Color::Green, 1.0f / 3.0f, 1.0f, 1.0f},
    {Color::Blue, 2.0f / 3.0f, 1.0f, 1.0f},
    {Color::Magenta, 5.0f / 6.0f, 1.0f, 1.0f},
    {{1.0f, 0.5f, 0.0f}, 1.0f / 12.0f, 1.0f, 1.0f},
    {{0.2f, 0.4f, 0.6f}, 0.583333333f, 0.666666667f, 0.6f},   // (4 + (0.2 - 0.4) / 0.4) / 6
    {{0.9f, 0.1f, 0.3f}, 0.958333333f, 0.888888889f, 0.9f},   // ((0.1 - 0.3) / 0.8) / 6 + 1
    {{0.3f, 0.8f, 0.2f}, 0.305555556f, 0.75f, 0.8f},          // (2 + (0.2 - 0.3) / 0.6) / 6
    {{0.5f, 0.25f, 0.25f}, 0.0f, 0.5f, 0.5f},
    {{0.5f, 0.5f, 0.5f}, 0.0f, 0.0f, 0.5f},
    {Color::Black, 0.0f, 0.0f, 0.0f},
};

TEST(ColorTest, RGBToHSV) {
  for (const HsvCase& c : HsvCases) {
    // -1 lies outside the valid range, so an output that is not written shows up. Grey and black
    // have zero chroma and must still report hue 0 instead of dividing by it.
    float h = -1.0f, s = -1.0f, v = -1.0f;
    Color::RGBToHSV(c.rgb, h, s, v);
    SCOPED_TRACE(testing::Message() << "rgb " << c.rgb.r << " " << c.rgb.g << " " << c.rgb.b);
    EXPECT_NEAR(h, c.h, Tolerance);
    EXPECT_NEAR(s, c.s, Tolerance);
    EXPECT_NEAR(v, c.v, Tolerance);
  }
}

TEST(ColorTest, HSVToRGB) {
  // The table also works backwards for greys, as hue has no effect at zero saturation. The
  // expected colours are opaque, so the conversion must set alpha to 1.
  for (const HsvCase& c : HsvCases) {
    SCOPED_TRACE(testing::Message() << "hsv " << c.h << " " << c.s << " " << c.v);
    ExpectColorNear(Color::HSVToRGB(c.h, c.s, c.v), c.rgb, "from table");
  }
  // Hue wraps, so a hue cycle can keep adding past 1.
  ExpectColorNear(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::Red, "hue 1");
  ExpectColorNear(Color::HSVToRGB(1.0f + 1.0f / 3.0f, 1.0f, 1.0f), Color::Green, "hue 4/3");
  // Negative hues wrap upwards: -1/3 becomes 2/3, which is blue.
  ExpectColorNear(Color::HSVToRGB(-1.0f / 3.0f, 1.0f, 1.0f), Color::Blue, "hue -1/3");
  // Adding 1 to -1e-9 rounds to exactly 1 in a float, so the wrapped hue can land on the upper end
  // and must still be read as red.
  ExpectColorNear(Color::HSVToRGB(-1e-9f, 1.0f, 1.0f), Color::Red, "hue just below 0");
  // A hue that is not a number must come out as hue 0, which is red.
  ExpectColorNear(Color::HSVToRGB(std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f), Color::Red, "NaN hue");
  // 0.75: sector 4 with f = 0.5: (v (1 - s f), v (1 - s), v) = (0.6, 0.4, 0.8)
  ExpectColorNear(Color::HSVToRGB(0.75f, 0.5f, 0.8f), {0.6f, 0.4f, 0.8f, 1.0f}, "violet");
}

TEST(ColorTest, HSVRoundTripKeepsTheColour) {
  // The last colour is almost grey, with a chroma of 0.01. Its hue comes from dividing by that
  // small number, yet the error shrinks again on the way back.
  const Color colours[] = {{0.2f, 0.4f, 0.6f}, {0.9f, 0.1f, 0.3f}, {0.05f, 0.7f, 0.65f},
                           {0.99f, 0.98f, 0.01f}, {0.3f, 0.3f, 0.31f}};
  for (const Color& original : colours) {
    float h, s, v;
    Color::RGBToHSV(original, h, s, v);
    ExpectColorNear(Color::HSVToRGB(h, s, v), original, "round trip");
  }
}

TEST(ColorTest, FromHexParsesBothForms) {
  // Six digits are opaque and eight carry alpha last, in either letter case. A pair of digits is
  // divided by 255, so 80 becomes 128 / 255.
  const struct {
    std::string_view text;
    Color expected;
  } good[] = {
      {"#FF0000", Color::Red},
      {"#000000", Color::Black},
      {"#00ff80", {0.0f, 1.0f, 128.0f / 255.0f, 1.0f}},
      {"#abcdef", {171.0f / 255.0f, 205.0f / 255.0f, 239.0f / 255.0f, 1.0f}},
      {"#ABCDEF", {171.0f / 255.0f, 205.0f / 255.0f, 239.0f / 255.0f, 1.0f}},
      {"#11223344", {17.0f / 255.0f, 34.0f / 255.0f, 51.0f / 255.0f, 68.0f / 255.0f}},
      {"#FFFFFF00", Color::White.WithAlpha(0.0f)},
  };
  for (const auto& c : good) {
    const std::optional<Color> parsed = Color::FromHex(c.text);
    // Must stop here on failure, because the next line dereferences the result.
    ASSERT_TRUE(parsed.has_value()) << c.text;
    // data() serves as a C string because these views cover whole literals, which end in a zero
    // byte.
    ExpectColorNear(*parsed, c.expected, c.text.data());
  }
}

TEST(ColorTest, FromHexRejectsMalformedText) {
  // Besides wrong lengths, a missing # and stray spaces, this covers "+F" and "0x", which general
  // number parsers would take as a sign and a prefix although the text has the right length.
  for (std::string_view bad : {"", "#", "FF0000", "FF000000", "#FF000", "#FF00000", "#FF0000FF0", "#GG0000",
                               "#12345z", "#FF 000", " #FF0000", "#FF0000 ", "#+F0000", "#0x0000"}) {
    EXPECT_FALSE(Color::FromHex(bad).has_value()) << "'" << bad << "'";
  }
}

// ---------------------------------------------------------------- Approximately

TEST(ColorMathTest, Approximately) {
  const float eps = FLT_EPSILON;
  // The tolerance is a millionth of the larger magnitude, but at least 8 epsilon. At 1e6 a
  // difference of 0.5 is within about 1 and 2 is not; at 1 the limit is about 1e-6, so 9 epsilon,
  // about 1.07e-6, is just too far.
  const struct {
    float a, b;
    bool expected;
  } cases[] = {
      {1.0f, 1.0f, true},
      {0.0f, 0.0f, true},
      {0.0f, 7.0f * eps, true},  // near zero the floor of 8 epsilon applies
      {0.0f, 8.0f * eps, false},  // strictly less than the floor
      {0.0f, -7.0f * eps, true},
      {1.0f, 1.0f + eps, true},
      {1.0f, 1.0f + 9.0f * eps, false},
      {0.1f + 0.2f, 0.3f, true},
      {1e6f, 1e6f + 0.5f, true},   // relative: tolerance 1.0000005 at this size
      {1e6f, 1e6f + 2.0f, false},
      {-1e6f, -1e6f - 0.5f, true},
      {1e6f, -1e6f, false},
      {100.0f, 100.0001f, true},  // 1e-4 < 1e-4 * 1.000001
      {100.0f, 100.001f, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    // Both orders must agree, so the scale has to come from the larger of the two values and not
    // from the first argument.
    EXPECT_EQ(Approximately(c.b, c.a), c.expected) << "symmetric: " << c.b << " vs " << c.a;
  }
  // NaN is close to nothing, itself included.
  EXPECT_FALSE(Approximately(std::nanf(""), std::nanf("")));
  EXPECT_FALSE(Approximately(1.0f, std::nanf("")));
}

}  // namespace
}  // namespace engine
