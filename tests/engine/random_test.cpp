// The shared random source: reproducible sequences and the range rules.

#include <set>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace {

using engine::Random;

TEST(RandomTest, SameSeedSameDrawsDifferentSeedDifferentDraws) {
  auto draw = [](int seed) {
    Random::InitState(seed);
    std::vector<uint32_t> v;
    for (int i = 0; i < 16; ++i) v.push_back(Random::NextUInt());
    return v;
  };
  // Each call reseeds first, so the second draw(42) matches only if InitState replaces the whole
  // state left behind by the sixteen draws before it.
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
}

TEST(RandomTest, KnownSequenceForSeedStaysFixedAcrossBuilds) {
  // xorshift128 seeded through the 1812433253 multiplier: the first draws for seed 1.
  Random::InitState(1);
  const uint32_t x = 1, y = 1812433253u * x + 1u, z = 1812433253u * y + 1u, w = 1812433253u * z + 1u;
  // Seed 1 gives x = 1, so t = 1 ^ 2048 = 2049 and t ^ (t >> 8) = 2049 ^ 8 = 2057. The unsigned
  // type matters, because the seeding products wrap modulo 2^32.
  const uint32_t t = x ^ (x << 11);
  const uint32_t expected = w ^ (w >> 19) ^ t ^ (t >> 8);
  EXPECT_EQ(Random::NextUInt(), expected);
}

TEST(RandomTest, StateCanBeSavedAndRestored) {
  Random::InitState(7);
  Random::NextUInt();
  // Saved after one draw, so the restore has to bring back a position inside the sequence and not
  // just the seed.
  const auto saved = Random::GetState();
  const auto a = Random::Range(0, 1000);
  Random::SetState(saved);
  EXPECT_EQ(Random::Range(0, 1000), a);
}

TEST(RandomTest, IntegerRangeExcludesUpperBoundAndCoversTheRest) {
  Random::InitState(3);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(2, 6);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 6);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
  // An empty range returns its bound, although the upper bound is otherwise excluded.
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 200; ++i) {
    const int v = Random::Range(6, 2);  // reversed: (2, 6]
    ASSERT_GT(v, 2);
    ASSERT_LE(v, 6);
  }
  for (int i = 0; i < 200; ++i) {
    // The span here is 4294967295, more than a signed int holds. Only the upper bound is checked,
    // since no int lies below INT32_MIN.
    const int v = Random::Range(INT32_MIN, INT32_MAX);
    ASSERT_LT(v, INT32_MAX);
  }
}

TEST(RandomTest, FloatRangesIncludeBothBounds) {
  Random::InitState(5);
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    const float r = Random::Range(-2.f, 3.f);
    ASSERT_GE(r, -2.f);
    ASSERT_LE(r, 3.f);
  }
  EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

TEST(RandomTest, SphereAndCircleSamplesStayInsideOrOnRadiusOne) {
  Random::InitState(9);
  for (int i = 0; i < 2000; ++i) {
    ASSERT_LE(glm::length(Random::InsideUnitSphere()), 1.0001f);
    ASSERT_NEAR(glm::length(Random::OnUnitSphere()), 1.f, 1e-4f);
    ASSERT_LE(glm::length(Random::InsideUnitCircle()), 1.0001f);
  }
}

}  // namespace
