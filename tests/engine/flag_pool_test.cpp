// The flags of the made-up leaderboard players: drawn in code with their colours where they
// belong, one for every country code the name pool hands out, each different, drawn once,
// and picked through the publisher SDK's seeded draw.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/services/flag_pool.h"
#include "engine/services/player_name_pool.h"
#include "engine/services/recording_publisher_sdk.h"
#include "engine/services/services.h"
#include "support/runtime_fixture.h"

namespace {

using engine::FlagPool;

// The colour at a point of the flag (u across from the hoist, v down from the top).
uint32_t ColourAt(const engine::Texture& flag, float u, float v) {
  // The cast drops the fraction, so u and v must stay below 1. On a flag 96 pixels wide, u 0.15
  // gives 14.4 and lands in column 14, while u 1.0 would give column 96, one past the row.
  const int x = static_cast<int>(u * static_cast<float>(flag.Width()));
  const int y = static_cast<int>(v * static_cast<float>(flag.Height()));
  // Pixels lie row by row from the top, four bytes each, so this is the offset of the pixel's red
  // byte.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(flag.Width()) + static_cast<size_t>(x)) * 4;
  const auto& p = flag.Pixels();
  // Packed as 0xRRGGBB to match the Rgb of the cases. The alpha byte is left out here and checked
  // for whole flags further down.
  return (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8) | uint32_t{p[i + 2]};
}

// Compares channel by channel with a tolerance of 2 each: 0x0055A4 and 0x0257A4 are near, 0x0355A4
// is not. The casts to int come before the subtraction, since an unsigned difference would wrap
// instead of going negative.
bool Near(uint32_t a, uint32_t b) {
  for (int shift : {16, 8, 0})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2) return false;
  return true;
}

struct SpotCase {
  // Becomes the end of the test's name, so it must be unique in the list and made of letters,
  // digits or underscores only.
  const char* Name;
  const char* Id;
  // U and V are fractions of the width and height, as ColourAt takes them.
  float U;
  float V;
  uint32_t Rgb;
};
// GoogleTest finds this through the namespace of SpotCase. Without it a failing case would be
// printed as raw bytes.
void PrintTo(const SpotCase& c, std::ostream* out) { *out << c.Name; }

class FlagSpotTest : public ::testing::TestWithParam<SpotCase> {};

TEST_P(FlagSpotTest, EachColourIsWhereTheFlagHasIt) {
  FlagPool pool;
  const std::shared_ptr<const engine::Texture> flag = pool.Flag(GetParam().Id);
  // Has to be an ASSERT: the next line dereferences the flag.
  ASSERT_NE(flag, nullptr);
  const uint32_t seen = ColourAt(*flag, GetParam().U, GetParam().V);
  EXPECT_TRUE(Near(seen, GetParam().Rgb)) << std::hex << seen << " instead of " << GetParam().Rgb;
}

// The spots sit well inside a field, away from its edges. France is read at 0.15, 0.5 and 0.85,
// one in each third, and the United States at 0.97 down, below 12/13 (about 0.92) where the last
// stripe starts.
INSTANTIATE_TEST_SUITE_P(
    Flags, FlagSpotTest,
    ::testing::Values(SpotCase{"FranceHoistBlue", "FR", 0.15f, 0.5f, 0x0055A4},
                      SpotCase{"FranceMiddleWhite", "FR", 0.5f, 0.5f, 0xFFFFFF},
                      SpotCase{"FranceFlyRed", "FR", 0.85f, 0.5f, 0xEF4135},
                      SpotCase{"GermanyTopBlack", "DE", 0.5f, 0.1f, 0x000000},
                      SpotCase{"GermanyBottomGold", "DE", 0.5f, 0.9f, 0xFFCE00},
                      SpotCase{"JapanDiscRed", "JP", 0.5f, 0.5f, 0xBC002D},
                      SpotCase{"JapanCornerWhite", "JP", 0.08f, 0.1f, 0xFFFFFF},
                      SpotCase{"SwedenCrossYellow", "SE", 0.36f, 0.5f, 0xFECC00},
                      SpotCase{"SwedenCantonBlue", "SE", 0.1f, 0.15f, 0x006AA7},
                      SpotCase{"UnionFlagCentreRed", "GB", 0.5f, 0.5f, 0xC8102E},
                      SpotCase{"UnionFlagSaltireRed", "GB", 0.15f, 0.15f, 0xC8102E},
                      SpotCase{"UnionFlagFieldBlue", "GB", 0.66f, 0.06f, 0x012169},
                      SpotCase{"CzechiaHoistTriangleBlue", "CZ", 0.1f, 0.5f, 0x11457E},
                      SpotCase{"CzechiaFlyBottomRed", "CZ", 0.9f, 0.9f, 0xD7141A},
                      SpotCase{"UnitedStatesCantonBlue", "US", 0.2f, 0.2f, 0x3C3B6E},
                      SpotCase{"UnitedStatesBottomStripeRed", "US", 0.8f, 0.97f, 0xB22234}),
    [](const ::testing::TestParamInfo<SpotCase>& param) { return std::string(param.param.Name); });

TEST(FlagPoolTest, EveryCodeThePoolHandsOutHasAFlagOfItsOwn) {
  FlagPool pool;
  std::set<std::string> seen;
  for (std::string_view id : engine::PlayerNamePool::FlagIds()) {
    SCOPED_TRACE(std::string(id));
    const std::shared_ptr<const engine::Texture> flag = pool.Flag(id);
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->Width(), FlagPool::kWidth);
    EXPECT_EQ(flag->Height(), FlagPool::kHeight);
    bool opaque = true;
    // Alpha is the fourth byte of each pixel, hence the start at 3. Folding the result into one
    // bool gives one failure per flag instead of one per pixel.
    for (size_t i = 3; i < flag->Pixels().size(); i += 4) opaque = opaque && flag->Pixels()[i] == 255;
    EXPECT_TRUE(opaque);
    // The set keeps the full pixel bytes of the flags seen so far, and second is false when the
    // same bytes are already in it. Only exact copies are caught; one differing byte counts as
    // another flag.
    EXPECT_TRUE(seen.emplace(flag->Pixels().begin(), flag->Pixels().end()).second) << "looks like another flag";
  }
  EXPECT_EQ(pool.DrawnCount(), engine::PlayerNamePool::FlagIds().size());
}

TEST(FlagPoolTest, AFlagIsDrawnOnceAndAnUnknownCodeHasNone) {
  // Has to exist before the unknown code is asked for, or the warning would go by uncaptured.
  engine::LogCapture log;
  FlagPool pool;
  // Compares the pointers, not the pixels: both calls must return the same texture object.
  EXPECT_EQ(pool.Flag("FR"), pool.Flag("FR"));
  EXPECT_EQ(pool.DrawnCount(), 1u);
  EXPECT_EQ(pool.Flag("XX"), nullptr);
  EXPECT_TRUE(log.Contains("no flag for the country code \"XX\""));
}

class FlagPoolSdkTest : public test::RuntimeTest {
 protected:
  FlagPoolSdkTest() { sdk = &engine::Services::Install<engine::RecordingPublisherSdk>(); }
  ~FlagPoolSdkTest() override { engine::Services::Reset(); }
  engine::RecordingPublisherSdk* sdk = nullptr;
};

TEST_F(FlagPoolSdkTest, ARandomFlagIsTheFlagOfTheCodeTheSdkDraws) {
  FlagPool pool;
  const auto draw = [&] {
    std::vector<const engine::Texture*> flags;
    // Only raw pointers are kept, so the comparisons below rely on the pool holding on to the
    // textures it has drawn.
    for (int i = 0; i < 12; ++i) flags.push_back(pool.RandomFlag().get());
    return flags;
  };
  engine::Random::InitState(7);
  const std::vector<const engine::Texture*> first = draw();
  // Taken before the second draw, so that it holds the calls of the first twelve flags only.
  const std::vector<engine::RecordedCall> calls = sdk->Calls().Named("RandomFlagId");
  ASSERT_EQ(calls.size(), 12u);
  // Asks the same pool again, which returns the texture it already drew. Another pool would draw
  // its own, and the pointers would differ.
  for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(first[i], pool.Flag(calls[i].Args.at(0)).get()) << i;
  // Seeding again restarts the sequence; without it the second draw would carry on from the
  // thirteenth number.
  engine::Random::InitState(7);
  EXPECT_EQ(draw(), first) << "the same seed, the same flags";
}

}  // namespace
