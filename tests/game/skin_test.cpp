// Skins: which of a kind's skins are unlocked and selected, as the profile keeps them, and the
// draw of a locked skin to unlock.

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/prefs.h"
#include "game/economy/skin.h"
#include "support/runtime_fixture.h"

namespace {

using game::Skin;
using game::SkinType;

class SkinTest : public test::RuntimeTest {
 protected:
  // Built after the runtime of the base class, so the profile it reads from is already in place.
  Skin helmet{SkinType::PLAYER_HELMET};
};

TEST_F(SkinTest, AFreshInstallHasSkinZeroSelectedAndNothingUnlocked) {
  EXPECT_EQ(helmet.Selected(), 0);
  for (int32_t id = 0; id < Skin::SKIN_COUNT; ++id) EXPECT_FALSE(helmet.Unlocked.Get(id)) << "skin " << id;
  // Skin 0 is a default given on reading; asking for it must not write the key.
  EXPECT_FALSE(engine::Prefs::HasKey("skin_selected_PLAYER_HELMET"));
}

TEST_F(SkinTest, EachSkinIsStoredUnderTheKindsNameAndItsNumber) {
  // 0 and 14 are the two ends of the 15 skins. The number follows the kind's name with no
  // separator, so the key checked as absent below, ending in 1, is the beginning of the one for
  // 14.
  helmet.Unlocked.Set(0, true);
  helmet.Unlocked.Set(14, true);
  helmet.SetSelected(14);
  EXPECT_EQ(engine::Prefs::GetInt("skin_unlocked_PLAYER_HELMET0", -1), 1);
  EXPECT_EQ(engine::Prefs::GetInt("skin_unlocked_PLAYER_HELMET14", -1), 1);
  EXPECT_FALSE(engine::Prefs::HasKey("skin_unlocked_PLAYER_HELMET1"));
  EXPECT_EQ(engine::Prefs::GetInt("skin_selected_PLAYER_HELMET", -1), 14);
  // Another Skin of the kind reads the same profile.
  const Skin again(SkinType::PLAYER_HELMET);
  EXPECT_EQ(again.Selected(), 14);
  EXPECT_TRUE(again.Unlocked.Get(14));
}

TEST_F(SkinTest, SelectingTellsTheSubscribersAfterStoringEvenTheSameSkinAgain) {
  std::vector<int32_t> seen;
  // The handler reads the selection back instead of being handed it. Were subscribers told before
  // the store was written, the first entry would be 0 and not 3.
  helmet.OnSelectedSkinChanged.Add(nullptr, "shop", [this, &seen] { seen.push_back(helmet.Selected()); });
  helmet.SetSelected(3);
  helmet.SetSelected(3);
  EXPECT_EQ(seen, (std::vector<int32_t>{3, 3}));
}

// [SECTION] the draw of a locked skin

struct DrawCase {
  const char* Name;
  std::vector<int32_t> Locked;  // every other skin of the 15 is unlocked
};
// Prints the case by name; the default would dump the list of ids.
void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.Name; }

class SkinDrawTest : public SkinTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(SkinDrawTest, DrawsEveryLockedSkinAndNoUnlockedOne) {
  const std::vector<int32_t>& locked = GetParam().Locked;
  // Writes all 15 flags: an id not found in the list becomes unlocked, the others are set to
  // locked outright.
  for (int32_t id = 0; id < Skin::SKIN_COUNT; ++id)
    helmet.Unlocked.Set(id, std::find(locked.begin(), locked.end(), id) == locked.end());
  std::set<int32_t> drawn;
  // The draw is random, so it is repeated until a missing skin would be telling. With 15 locked
  // and an even draw, one given skin stays away from 200 draws with a chance of (14/15)^200, about
  // one in a million.
  for (int i = 0; i < 200; ++i) {
    const std::optional<Skin::SkinResult> result = helmet.GetRandomSkinToUnlock();
    if (locked.empty()) {
      // With nothing locked the set stays empty, and the comparison at the end still holds.
      EXPECT_FALSE(result.has_value());
      continue;
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->skin, &helmet);
    drawn.insert(result->id);
  }
  // Equality covers both directions: no locked skin was left out and no unlocked one slipped in.
  EXPECT_EQ(drawn, std::set<int32_t>(locked.begin(), locked.end()));
}

INSTANTIATE_TEST_SUITE_P(Profiles, SkinDrawTest,
                         ::testing::Values(DrawCase{"EverySkinUnlocked", {}}, DrawCase{"OnlySkin7Locked", {7}},
                                           DrawCase{"OnlyTheFirstAndLastLocked", {0, 14}},
                                           DrawCase{"ThreeLocked", {2, 5, 9}},
                                           DrawCase{"NothingUnlocked", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}}),
                         [](const ::testing::TestParamInfo<DrawCase>& param) { return std::string(param.param.Name); });

TEST_F(SkinTest, RollingFromNothingDrawsNothingAndSaysSo) {
  EXPECT_FALSE(helmet.RollSkin({}).has_value());
  EXPECT_TRUE(log.Contains("RollSkin: no skins to draw from"));
  // RollSkin picks from the list it is given, so a single candidate makes the outcome certain.
  const std::optional<Skin::SkinResult> only = helmet.RollSkin({11});
  ASSERT_TRUE(only.has_value());
  EXPECT_EQ(only->id, 11);
}

}  // namespace
