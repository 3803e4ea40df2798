// The new-feature cards in the real game scene: which level loads show which card, that each
// is marked as shown the moment it appears, that a loss and reload of its level does not show
// it again, and that the preview rig shows the feature's own model into the card's picture
// while the card is up and goes dark when it closes.

#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/dialogs/level_completed_dialog.h"
#include "game/dialogs/new_feature_dialog.h"
#include "game/dialogs/new_feature_preview_render.h"
#include "game/gameflow/g_mgr.h"
#include "game/persistence/storage.h"
#include "game/scenes/dialog_templates.h"
#include "tests/game/hud_fixture.h"

namespace {

using game::DialogTemplates;
using game::GameFeatureType;
using game::NewFeatureDialog;
using game::NewFeaturePreviewRender;
using game::Storage;

struct CardCase {
  std::string Name;
  int32_t LevelTotal;
  std::optional<GameFeatureType> Feature;
  std::string Title;
};
std::ostream& operator<<(std::ostream& out, const CardCase& c) { return out << c.Name; }

class FeatureCardTest : public test::HudTest, public testing::WithParamInterface<CardCase> {};

TEST_P(FeatureCardTest, ALevelThatIntroducesAFeatureShowsItsCardOnceOnAFreshProfile) {
  const CardCase& c = GetParam();
  Storage::LevelTotal.Set(c.LevelTotal);
  OpenMenu();
  NewFeatureDialog* card = Shown<NewFeatureDialog>();
  if (!c.Feature) {
    EXPECT_EQ(card, nullptr);
    EXPECT_FALSE(NewFeatureDialog::IsItNewFeatureLevel());
    EXPECT_EQ(NewFeatureDialog::GetFeatureForCurrentLevel(), GameFeatureType::PLUS_CUBE);
    return;
  }
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->Title->Text, c.Title);
  EXPECT_TRUE(NewFeatureDialog::FeatureAlreadyShown.Get(*c.Feature)) << "marked as soon as it shows";

  // The rig shows the feature's own model, through its camera, into the card's picture.
  const NewFeaturePreviewRender& rig = *NewFeaturePreviewRender::Instance();
  ASSERT_NE(rig.Shown(), nullptr);
  EXPECT_EQ(rig.Shown(), rig.objects.at(static_cast<size_t>(*c.Feature)).Get());
  EXPECT_TRUE(rig.previewCamera->IsActiveAndEnabled());
  EXPECT_TRUE(rig.previewCamera->DrawsToTexture());
  EXPECT_EQ(card->image->Sprite, rig.Picture());
  EXPECT_NE(engine::Camera::Main(), rig.previewCamera.Get()) << "taps stay with the board's view";

  // Its entry has played: the continue control is the last to rise into place.
  runtime.RunFor(1.5);
  ASSERT_TRUE(TapNamed(DialogTemplates::kContinueButton));
  EXPECT_EQ(Shown<NewFeatureDialog>(), nullptr);
  EXPECT_EQ(rig.Shown(), nullptr) << "dark while no card is up";
  EXPECT_FALSE(rig.previewCamera->IsActiveAndEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Schedule, FeatureCardTest,
    testing::Values(CardCase{"TheSecondLevelHasNone", 1, std::nullopt, ""},
                    CardCase{"TheThirdLevelShowsTheBomb", 2, GameFeatureType::BOOSTER_BOMB, "Bomb Cube"},
                    CardCase{"TheFourthLevelHasNone", 3, std::nullopt, ""},
                    CardCase{"LevelTotal16ShowsThePlusCube", 16, GameFeatureType::PLUS_CUBE, "Plus Cube"},
                    CardCase{"TheLastCardIsTheEvilCube", 26, GameFeatureType::ENEMY_UNIT_CUBE, "Evil Cube"},
                    CardCase{"NoCardAfterTheLast", 27, std::nullopt, ""}),
    [](const testing::TestParamInfo<CardCase>& param) { return param.param.Name; });

class FeatureCardReloadTest : public test::HudTest {};

TEST_F(FeatureCardReloadTest, LosingAndReloadingTheLevelDoesNotShowItsCardAgain) {
  Storage::LevelTotal.Set(2);
  OpenMenu();
  ASSERT_NE(Shown<NewFeatureDialog>(), nullptr);
  runtime.RunFor(1.5);
  ASSERT_TRUE(TapNamed(DialogTemplates::kContinueButton));

  game::GMgr::Instance()->EndLevel(false);
  runtime.RunFor(0.5);
  ASSERT_NE(Shown<game::LevelCompletedDialog>(), nullptr);
  // The countdown runs out, the payout and the curtain follow, and the level loads again.
  ASSERT_TRUE(runtime.RunUntil([] { return !game::GMgr::Instance()->LevelEnded; }, 9.0));
  runtime.RunFor(0.5);
  EXPECT_EQ(Storage::LevelTotal.Get(), 2);
  EXPECT_EQ(Dialogs().CurrentDialog(), nullptr);
  EXPECT_EQ(NewFeaturePreviewRender::Instance()->Shown(), nullptr);
}

}  // namespace
