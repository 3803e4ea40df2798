// The level completed card, the failed card and the new-feature cards as a phone shows them
// (real renderer, offscreen) at 540 x 960 and at 1080 x 2340. Each picture is written (to
// $KORVEX_SHOT_DIR, or the temporary folder). On each card its parts are on screen and none
// covers another; the multiplier bar's zones read in different colours; the failed card's
// countdown ring has started to empty; and each feature card's picture is the preview rig's
// live render of the feature (it changes when the rig's camera draws nothing).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "render/screen_rects.h"
#include "engine/render/camera.h"
#include "engine/runtime/tweens.h"
#include "engine/services/local_network_reachability.h"
#include "engine/services/recording_haptics.h"
#include "engine/services/recording_publisher_sdk.h"
#include "engine/services/services.h"
#include "engine/services/services_driver.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/level_completed_dialog.h"
#include "game/dialogs/new_feature_dialog.h"
#include "game/dialogs/new_feature_preview_render.h"
#include "game/gameflow/g_mgr.h"
#include "game/persistence/storage.h"
#include "game/scenes/dialog_templates.h"
#include "render/game_scene_render_fixture.h"
#include "render/offscreen_fixture.h"
#include "tests/game/hud_fixture.h"

namespace {

using engine::Rect;
using test::Inside;
using test::Overlap;
using game::DialogTemplates;
using game::GameFeatureType;
using game::GMgr;

struct ScreenCase {
  const char* Name;
  int Width;
  int Height;
};
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.Name; }

const std::vector<const char*> kWon{"HeaderWin",     "EarnedTitle", "EarnedRow", DialogTemplates::kMultiplierBar,
                                    DialogTemplates::kClaimButton, DialogTemplates::kNoThanksButton};
const std::vector<const char*> kLost{"HeaderLose", "EarnedTitle", "EarnedRow", "ReviveInfo",
                                     DialogTemplates::kReviveButton};
const std::vector<const char*> kCard{"HeaderBlock", "TitleBlock", "HintBlock", "ContinueBlock"};

class EndDialogRenderTest : public test::GameSceneRenderTest,
                            public test::TurnDriver,
                            public ::testing::WithParamInterface<ScreenCase> {
 protected:
  EndDialogRenderTest() : TurnDriver(runtime) { sdk = &Publisher(); }

  void SetUp() override { OpenScreen(GetParam().Width, GetParam().Height); }

  void OpenScene() {
    ASSERT_TRUE(runtime.GetScenes().LoadSceneNow(game::kMainSceneName, runtime.GetWorld()));
    Wait(1.2);
  }

  // Lets the cards animate in coarse steps: every frame is drawn by the software renderer,
  // and the tall phone's frames are slow. Taps still take the game's own fixed frames.
  void Wait(double seconds) {
    constexpr double kStep = 0.1;
    for (double t = 0.0; t < seconds - 1e-9; t += kStep) runtime.Frame(kStep);
  }

  void Tap(const char* name) {
    const engine::UiRect* element = test::FindUi(name);
    ASSERT_NE(element, nullptr) << name;
    Press(element->ScreenPivot());
    Release();
    Wait(0.6);
  }

  // Saves the last frame as end_<what>_<W>x<H>.png and says where.
  void Keep(const std::string& what) {
    const ScreenCase& screen = GetParam();
    KeepFrame("end_" + what + "_" + std::to_string(screen.Width) + "x" + std::to_string(screen.Height) + ".png");
  }

  // The named elements of the shown dialog: each within its card, no two overlapping.
  void ExpectLaidOut(const std::vector<const char*>& names) {
    const engine::GameObject& dialog = game::DialogMgr::Instance()->CurrentDialog()->GetGameObject();
    const Rect card = test::FindUi("CardRim", &dialog)->ScreenRect();
    EXPECT_TRUE(Inside(card, ScreenArea())) << "the card fits the screen";
    std::vector<std::pair<std::string, Rect>> rects;
    for (const char* name : names) {
      const engine::UiRect* element = test::FindUi(name, &dialog);
      if (!element || !element->GetGameObject().ActiveInHierarchy()) {
        ADD_FAILURE() << name << " is not on screen";
        continue;
      }
      rects.emplace_back(name, element->ScreenRect());
      EXPECT_TRUE(Inside(rects.back().second, card)) << name << " reaches out of the card";
    }
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(Overlap(rects[i].second, rects[j].second)) << rects[i].first << " covers " << rects[j].first;
  }

  // The colour at a screen point (y up) of the last frame.
  test::Rgb AtScreen(glm::vec2 p) const {
    return At(static_cast<int>(p.x), Height() - 1 - static_cast<int>(p.y));
  }
  // Beside the zone's label, in its own colour.
  test::Rgb ZoneColour(const char* zone) const {
    const engine::UiRect& rect = *test::FindUi(zone);
    return AtScreen(rect.ScreenPivot() + glm::vec2(rect.ScreenRect().Width * 0.4f, 0.0f));
  }

  Rect ScreenArea() const { return {0.0f, 0.0f, static_cast<float>(Width()), static_cast<float>(Height())}; }

  engine::RecordingPublisherSdk* sdk = nullptr;
};

TEST_P(EndDialogRenderTest, TheWonAndTheFailedCardsFitThePhone) {
  game::Storage::FirstLevelWin.Set(false);
  OpenScene();
  Tap("PlayButton");
  GMgr::SetMoneyEarnedThisRound(120);
  GMgr::Instance()->EndLevel(true);
  Wait(2.8);
  // The arrow held over the x5 zone, as the player would like to stop it.
  game::LevelCompletedDialog* won = dynamic_cast<game::LevelCompletedDialog*>(game::DialogMgr::Instance()->CurrentDialog());
  ASSERT_NE(won, nullptr);
  engine::Tweens::Kill(*won->XCoinsArrow.Get());
  won->XCoinsArrow->AnchoredPosition.x = 30.0f;
  Wait(0.4);
  RenderFrame();
  Keep("level_completed");
  ExpectLaidOut(kWon);
  const test::Rgb x5 = ZoneColour("X5Zone");
  const test::Rgb x4 = ZoneColour("LeftX4Zone");
  const test::Rgb x3 = ZoneColour("RightX3Zone");
  const test::Rgb x2 = ZoneColour("LeftX2Zone");
  EXPECT_FALSE(Near(x5, x4, 40)) << "x5 and x4 look alike";
  EXPECT_FALSE(Near(x4, x3, 40)) << "x4 and x3 look alike";
  EXPECT_FALSE(Near(x3, x2, 40)) << "x3 and x2 look alike";

  Tap(DialogTemplates::kNoThanksButton);
  // A win climbs the leaderboard on the card before the next level loads.
  Wait(2.5);
  ASSERT_TRUE(GMgr::Instance()->LevelEnded);
  RenderFrame();
  Keep("leaderboard");
  EXPECT_TRUE(test::FindUi("PlayerName") != nullptr) << "the leaderboard's rows are on the card";
  for (int i = 0; i < 120 && GMgr::Instance()->LevelEnded; ++i) Wait(0.1);
  ASSERT_FALSE(GMgr::Instance()->LevelEnded) << "the next level is loaded";
  Wait(0.5);
  Tap("PlayButton");
  GMgr::SetMoneyEarnedThisRound(35);
  GMgr::Instance()->EndLevel(false);
  Wait(2.2);
  RenderFrame();
  Keep("level_failed");
  ExpectLaidOut(kLost);
  const auto* lost = dynamic_cast<game::LevelCompletedDialog*>(game::DialogMgr::Instance()->CurrentDialog());
  ASSERT_NE(lost, nullptr);
  EXPECT_LT(lost->reviveFillImage->FillAmount, 0.75f);
  EXPECT_GT(lost->reviveFillImage->FillAmount, 0.5f);
}

TEST_P(EndDialogRenderTest, EachFeatureCardShowsTheRigsLiveRenderOfItsFeature) {
  game::Storage::LevelTotal.Set(2);
  OpenScene();
  const std::pair<GameFeatureType, const char*> features[] = {
      {GameFeatureType::BOOSTER_BOMB, "bomb"},
      {GameFeatureType::STONE, "stone"},
      {GameFeatureType::ARMOR_CUBE, "armor"},
  };
  for (const auto& [feature, name] : features) {
    SCOPED_TRACE(name);
    game::NewFeatureDialog* card = dynamic_cast<game::NewFeatureDialog*>(game::DialogMgr::Instance()->CurrentDialog());
    if (!card) {
      // The next ones as the developer key opens them.
      card = game::DialogMgr::CreateAndWait<game::NewFeatureDialog>();
      ASSERT_NE(card, nullptr);
      card->Initialize(feature);
      card->Show();
    }
    Wait(2.0);
    RenderFrame();
    Keep(std::string("feature_") + name);
    ExpectLaidOut(kCard);

    // Where the picture is, the rig's render shows: without it the same place looks otherwise.
    const engine::UiRect& picture = *test::FindUi(DialogTemplates::kFeaturePreview);
    const Rect area = picture.ScreenRect();
    std::vector<test::Rgb> withModel;
    for (int i = 1; i < 8; ++i) withModel.push_back(AtScreen({area.X + area.Width * 0.5f, area.Y + area.Height * i / 8.0f}));
    engine::Camera& camera = *game::NewFeaturePreviewRender::Instance()->previewCamera.Get();
    const uint32_t mask = camera.CullingMask;
    camera.CullingMask = 0;
    RenderFrame();
    camera.CullingMask = mask;
    int changed = 0;
    for (int i = 1; i < 8; ++i)
      if (!Near(withModel[static_cast<size_t>(i - 1)],
                AtScreen({area.X + area.Width * 0.5f, area.Y + area.Height * i / 8.0f}), 30))
        ++changed;
    EXPECT_GE(changed, 2) << "the model shows in the card's picture";

    Tap(DialogTemplates::kContinueButton);
    EXPECT_EQ(game::DialogMgr::Instance()->CurrentDialog(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, EndDialogRenderTest,
                         ::testing::Values(ScreenCase{"Phone540x960", 540, 960},
                                           ScreenCase{"TallPhone1080x2340", 1080, 2340}),
                         [](const ::testing::TestParamInfo<ScreenCase>& param) {
                           return std::string(param.param.Name);
                         });

}  // namespace
