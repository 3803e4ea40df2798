// Number texts, the count-up coin label and the general math helpers.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/time.h"
#include "engine/ui/ui_text.h"
#include "game/persistence/date_time.h"
#include "game/util/math_utils.h"
#include "support/runtime_fixture.h"

namespace {

using game::MathUtils;

constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();

// [SECTION] number texts

enum class Text { FormatNumber, GetStringNumber, D2, Float };

struct TextCase {
  Text Kind;
  int64_t Integer;
  float Real;
  const char* Expected;
};

std::string Make(const TextCase& c) {
  switch (c.Kind) {
    case Text::FormatNumber: return MathUtils::FormatNumber(c.Integer);
    case Text::GetStringNumber: return MathUtils::GetStringNumber(static_cast<int32_t>(c.Integer));
    case Text::D2: return MathUtils::FormatD2(c.Integer);
    case Text::Float: return MathUtils::FormatFloat(c.Real);
  }
  return {};
}

const TextCase kTextCases[] = {
    // Coin amounts: the examples, each band's edges, truncation (never rounding), negatives.
    {Text::FormatNumber, 0, 0, "0"},
    {Text::FormatNumber, 999, 0, "999"},
    {Text::FormatNumber, 1000, 0, "1,000"},
    {Text::FormatNumber, 9999, 0, "9,999"},
    {Text::FormatNumber, 10'000, 0, "10K"},
    {Text::FormatNumber, 12'345, 0, "12K"},
    {Text::FormatNumber, 19'999, 0, "19K"},
    {Text::FormatNumber, 99'999, 0, "99K"},
    {Text::FormatNumber, 100'000, 0, "100K"},
    {Text::FormatNumber, 999'999, 0, "999K"},
    {Text::FormatNumber, 1'234'567, 0, "1,234K"},
    {Text::FormatNumber, 9'999'999, 0, "9,999K"},
    {Text::FormatNumber, 10'000'000, 0, "10M"},
    {Text::FormatNumber, 12'345'678, 0, "12M"},
    {Text::FormatNumber, 99'999'999, 0, "99M"},
    {Text::FormatNumber, 100'000'000, 0, "100M"},
    {Text::FormatNumber, 1'234'567'890, 0, "1,234M"},
    {Text::FormatNumber, kInt32Max, 0, "2,147M"},
    {Text::FormatNumber, kInt64Max, 0, "9,223,372,036,854M"},
    {Text::FormatNumber, -1, 0, "-1"},
    {Text::FormatNumber, -5000, 0, "-5,000"},
    {Text::FormatNumber, -12'345'678, 0, "-12,345,678"},
    {Text::FormatNumber, kInt32Min, 0, "-2,147,483,648"},
    {Text::FormatNumber, kInt64Min, 0, "-9,223,372,036,854,775,808"},
    // Cached texts and the ones made on the spot.
    {Text::GetStringNumber, 0, 0, "0"},
    {Text::GetStringNumber, 42, 0, "42"},
    {Text::GetStringNumber, 9999, 0, "9999"},
    {Text::GetStringNumber, 10'000, 0, "10000"},
    {Text::GetStringNumber, -1, 0, "-1"},
    {Text::GetStringNumber, kInt32Max, 0, "2147483647"},
    {Text::GetStringNumber, kInt32Min, 0, "-2147483648"},
    // "{0:D2}": at least two digits, never truncated.
    {Text::D2, 0, 0, "00"},
    {Text::D2, 5, 0, "05"},
    {Text::D2, 10, 0, "10"},
    {Text::D2, 26, 0, "26"},
    {Text::D2, 123, 0, "123"},
    {Text::D2, -5, 0, "-05"},
    {Text::D2, kInt64Min, 0, "-9223372036854775808"},
    // Shortest round-trip float text, invariant culture.
    {Text::Float, 0, 1.5f, "1.5"},
    {Text::Float, 0, 3.0f, "3"},
    {Text::Float, 0, 2.6f, "2.6"},
    {Text::Float, 0, 37.5f, "37.5"},
    {Text::Float, 0, 0.0f, "0"},
    {Text::Float, 0, -0.0f, "-0"},
    {Text::Float, 0, -2.5f, "-2.5"},
    {Text::Float, 0, 0.1f, "0.1"},
    {Text::Float, 0, 1.0f / 3.0f, "0.33333334"},
    {Text::Float, 0, 0.0001f, "0.0001"},
    {Text::Float, 0, 0.00001f, "1E-05"},
    {Text::Float, 0, 1234567.0f, "1234567"},
    {Text::Float, 0, 16777216.0f, "16777216"},
    {Text::Float, 0, 1e7f, "1E+07"},
    {Text::Float, 0, 1.5e10f, "1.5E+10"},
    {Text::Float, 0, std::numeric_limits<float>::max(), "3.4028235E+38"},
    {Text::Float, 0, std::numeric_limits<float>::denorm_min(), "1E-45"},
    {Text::Float, 0, std::numeric_limits<float>::infinity(), "Infinity"},
    {Text::Float, 0, -std::numeric_limits<float>::infinity(), "-Infinity"},
    {Text::Float, 0, std::numeric_limits<float>::quiet_NaN(), "NaN"},
};

TEST(MathUtilsText, TableOfCases) {
  for (const TextCase& c : kTextCases) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.Kind) << ", " << c.Integer << " / " << c.Real);
    EXPECT_EQ(Make(c), c.Expected);
    // The 32-bit overload of FormatNumber behaves exactly like the 64-bit one.
    if (c.Kind == Text::FormatNumber && c.Integer >= kInt32Min && c.Integer <= kInt32Max) {
      EXPECT_EQ(MathUtils::FormatNumber(static_cast<int32_t>(c.Integer)), c.Expected);
    }
  }
}

TEST(MathUtilsText, StringNumberTableHoldsEveryIndex) {
  for (int i = 0; i < MathUtils::kStringNumberCount; ++i) ASSERT_EQ(MathUtils::GetStringNumber(i), std::to_string(i));
}

// [SECTION] count-up label

class MoneyCounterTest : public test::RuntimeTest {
 protected:
  engine::Component& host = engine::NewObject("dialog").AddComponent<engine::Component>();
  std::vector<std::string> texts;

  engine::RoutineHandle Start(int64_t from, int64_t to, float duration, std::string prefix = "") {
    return host.StartRoutine(MathUtils::MoneyCounter(
        from, to, [this](const std::string& t) { texts.push_back(t); return true; }, duration, std::move(prefix)));
  }
  // The amount of a text "<prefix><digits>" (no grouping in the amounts used here).
  static int64_t Amount(const std::string& text, size_t prefixLength) { return std::stoll(text.substr(prefixLength)); }
};

TEST_F(MoneyCounterTest, CountsUpOverOneSecondOfGameTime) {
  const engine::RoutineHandle routine = Start(100, 200, 1.0f, "+");
  ASSERT_EQ(texts, std::vector<std::string>{"+100"});  // written at once, before any frame

  for (int frame = 1; frame <= 30; ++frame) {
    runtime.RunFrames(1);
    ASSERT_EQ(texts.size(), static_cast<size_t>(frame) + 1) << "one text per frame";
  }
  const int64_t half = Amount(texts.back(), 1);
  EXPECT_TRUE(half == 149 || half == 150) << texts.back();

  runtime.RunFrames(40);
  EXPECT_FALSE(routine.IsRunning());
  EXPECT_EQ(texts.back(), "+200");
  // 60 frames of 1/60 s: a text for t = 0, one per frame while t < 1, then the end amount.
  EXPECT_TRUE(texts.size() == 61 || texts.size() == 62) << texts.size();
  for (size_t i = 1; i < texts.size(); ++i) EXPECT_LE(Amount(texts[i - 1], 1), Amount(texts[i], 1));
}

TEST_F(MoneyCounterTest, FollowsTheTimeScale) {
  engine::Time::SetTimeScale(0.5f);
  Start(0, 1000, 1.0f);
  runtime.RunFrames(60);  // half a second of game time
  const int64_t half = Amount(texts.back(), 0);
  EXPECT_TRUE(half >= 490 && half <= 500) << texts.back();
  runtime.RunFrames(62);
  EXPECT_EQ(texts.back(), "1,000");
}

TEST_F(MoneyCounterTest, CountsDownAndFormatsCompactly) {
  Start(2'000'000, 0, 1.0f);
  EXPECT_EQ(texts.front(), "2,000K");
  runtime.RunFrames(30);
  EXPECT_TRUE(texts.back() == "1,000K" || texts.back() == "999K") << texts.back();
  runtime.RunFrames(32);
  EXPECT_EQ(texts.back(), "0");
}

TEST_F(MoneyCounterTest, ZeroOrNegativeDurationJumpsToTheEnd) {
  for (float duration : {0.0f, -1.0f}) {
    texts.clear();
    const engine::RoutineHandle routine = Start(100, 200, duration, "x");
    EXPECT_EQ(texts, std::vector<std::string>{"x200"});
    EXPECT_FALSE(routine.IsRunning());
  }
}

TEST_F(MoneyCounterTest, ExtremeAmountsStayInsideTheirRange) {
  Start(0, kInt64Max, 0.5f);
  runtime.RunFrames(40);
  EXPECT_EQ(texts.back(), "9,223,372,036,854M");
  // Every amount shown lies between the two ends, also where a double rounds up to 2^63.
  EXPECT_EQ(MathUtils::CountedAmount(0, kInt64Max, 1.0f, 1.0f), kInt64Max);
  EXPECT_EQ(MathUtils::CountedAmount(kInt64Max, 0, 0.0f, 1.0f), kInt64Max);
  EXPECT_EQ(MathUtils::CountedAmount(kInt64Min, kInt64Max, 0.5f, 1.0f), 0);
  EXPECT_EQ(MathUtils::CountedAmount(kInt64Min, 0, 0.0f, 1.0f), kInt64Min);
  EXPECT_EQ(MathUtils::CountedAmount(100, 200, 0.25f, 1.0f), 125);
  EXPECT_EQ(MathUtils::CountedAmount(100, 200, 7.0f, 1.0f), 200);  // clamped past the end
}

TEST_F(MoneyCounterTest, WritesIntoAUiTextAndStopsWhenTheLabelGoes) {
  engine::GameObject& labelObject = engine::NewObject("label");
  engine::UiText& label = labelObject.AddComponent<engine::UiText>();
  const engine::RoutineHandle routine =
      host.StartRoutine(MathUtils::MoneyCounter(5, 50'000, engine::Ref<engine::UiText>(label), 1.0f, "Coins "));
  EXPECT_EQ(label.Text, "Coins 5");
  runtime.RunFrames(30);
  EXPECT_TRUE(label.Text.starts_with("Coins 2")) << label.Text;  // about 25K
  EXPECT_TRUE(label.Text.ends_with("K")) << label.Text;

  engine::Destroy(labelObject);
  runtime.RunFrames(3);
  EXPECT_FALSE(routine.IsRunning());
}

// [SECTION] general helpers

TEST(MathUtilsHelpers, ToRoman) {
  const std::map<int, std::string> cases{{0, ""}, {1, "I"}, {4, "IV"}, {9, "IX"}, {14, "XIV"}, {40, "XL"},
                                         {90, "XC"}, {400, "CD"}, {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}};
  for (const auto& [number, roman] : cases) EXPECT_EQ(MathUtils::ToRoman(number), roman) << number;
  for (int bad : {4000, -1}) {
    try {
      MathUtils::ToRoman(bad);
      ADD_FAILURE() << bad << " did not throw";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "insert value betwheen 1 and 3999");
    }
  }
}

TEST(MathUtilsHelpers, ClampAngle) {
  struct Case {
    float Angle, Min, Max, Expected;
  };
  const Case cases[] = {
      {350, -60, 60, -10},  // a turn below lands inside
      {200, -60, 60, -60},  // still outside: the nearer bound (-160 is 100 from -60, 140 from 60)
      {170, -60, 60, 60},   // -190 is 110 from 60, 130 from -60
      {180, -60, 60, 60},   // a tie goes to max: min only when strictly nearer
      {30, -60, 60, 30},
      {-20, 10, 90, 10},    // positive range: a turn above (340) is still outside; 10 is nearer
      {-300, 10, 90, 60},   // -300 + 360 lands inside
      {-10, 0, 90, 0},      // a range starting at 0 is simply clamped
      {120, 0, 90, 90},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(MathUtils::ClampAngle(c.Angle, c.Min, c.Max), c.Expected) << c.Angle << " in " << c.Min << ".." << c.Max;
}

TEST(MathUtilsHelpers, ModMovesTheRemainderIntoRange) {
  engine::LogCapture log;
  EXPECT_EQ(MathUtils::Mod(7, 5), 2);
  EXPECT_EQ(MathUtils::Mod(-1, 5), 4);
  EXPECT_EQ(MathUtils::Mod(-5, 5), 0);
  EXPECT_EQ(MathUtils::Mod(kInt32Max, kInt32Max - 1), 1);
  EXPECT_EQ(MathUtils::Mod(-1, kInt32Max), kInt32Max - 1);  // -1 + m does not overflow
  EXPECT_EQ(MathUtils::Mod(kInt32Min, -1), 0);               // the one remainder that traps
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(MathUtils::Mod(3, 0), 0);
  EXPECT_TRUE(log.Contains("modulus 0"));
}

TEST(MathUtilsHelpers, MapAndCircle) {
  EXPECT_FLOAT_EQ(MathUtils::Map(5, 0, 10, 0, 100), 50);
  EXPECT_FLOAT_EQ(MathUtils::Map(15, 0, 10, 100, 0), -50);  // not clamped
  EXPECT_FLOAT_EQ(MathUtils::Map(3, 2, 2, 7, 9), 7);        // collapsed input range
  const glm::vec2 p = MathUtils::PosAtCircle({1, 1}, 2, 90);
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 3, 1e-5);
}

TEST(MathUtilsHelpers, ShuffleIsUniform) {
  engine::Random::InitState(7);
  std::map<std::vector<int>, int> seen;
  for (int i = 0; i < 6000; ++i) {
    std::vector<int> list{0, 1, 2};
    MathUtils::Shuffle(list);
    ++seen[list];
  }
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 120) << order[0] << order[1] << order[2];
}

TEST(MathUtilsHelpers, RandomWanderPointKeepsTheHeight) {
  engine::Random::InitState(3);
  for (int i = 0; i < 200; ++i) {
    const glm::vec3 p = MathUtils::RandomWanderPoint({10, 4, -2}, 3);
    EXPECT_EQ(p.y, 4);
    EXPECT_LE(std::hypot(p.x - 10, p.z + 2), 3.0f + 1e-4f);
  }
}

// With no navigation surface to move onto, the point is the one drawn in the ball: inside it
// (reaching its outer half, where most of a uniform ball's volume lies), in every direction,
// the same for the same seed whatever the mask.
TEST(MathUtilsHelpers, RandomNavSphereDrawsUniformlyInTheBall) {
  const glm::vec3 origin{4, -1, 7};
  engine::Random::InitState(5);
  int outerHalf = 0;
  glm::vec3 sum{0.0f};
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    const glm::vec3 offset = MathUtils::RandomNavSphere(origin, 2.5f, 0xffffffffu) - origin;
    const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    ASSERT_LE(distance, 2.5f + 1e-4f);
    if (distance > 1.25f) ++outerHalf;
    sum += offset;
  }
  // A uniform ball holds 7/8 of its volume outside half its radius.
  EXPECT_NEAR(static_cast<double>(outerHalf) / kDraws, 0.875, 0.02);
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(sum[axis] / kDraws, 0.0f, 0.1f) << "axis " << axis;

  engine::Random::InitState(9);
  const glm::vec3 first = MathUtils::RandomNavSphere(origin, 2.5f, 1u);
  engine::Random::InitState(9);
  EXPECT_EQ(MathUtils::RandomNavSphere(origin, 2.5f, 1u << 4), first);
}

TEST(MathUtilsHelpers, UnixTimestampIsAPlainTickDifference) {
  using game::DateTime;
  using game::DateTimeKind;
  EXPECT_EQ(MathUtils::DateTimeToUnixTimestamp(DateTime::FromCivil(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc)), 0.0);
  EXPECT_EQ(MathUtils::DateTimeToUnixTimestamp(DateTime::FromCivil(2000, 1, 1, 0, 0, 1, DateTimeKind::Utc)),
            946684801.0);
  // No time-zone conversion: a local date with the same ticks gives the same seconds.
  EXPECT_EQ(MathUtils::DateTimeToUnixTimestamp(DateTime::FromCivil(2000, 1, 1, 0, 0, 1, DateTimeKind::Local)),
            946684801.0);
  EXPECT_EQ(MathUtils::DateTimeToUnixTimestamp(DateTime(0, DateTimeKind::Utc)), -62135596800.0);
}

}  // namespace
