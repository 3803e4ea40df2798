// The HUD and the dialog cards as a phone shows them (real renderer, offscreen) at 540 x 960
// and at 1080 x 2340, played through the controls: the start menu, the HUD during a level, the
// restart question over the dimmed game and the settings card; and a fresh profile's first
// level with the tutorial's hand. Each picture is written (to
// $KORVEX_SHOT_DIR, or the temporary folder); on each, every control and label is on screen,
// none covers another and none covers the board.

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
#include "engine/services/local_network_reachability.h"
#include "engine/services/recording_haptics.h"
#include "engine/services/recording_publisher_sdk.h"
#include "engine/services/services.h"
#include "engine/services/services_driver.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_rect.h"
#include "game/board/slot.h"
#include "game/board/slot_mgr.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/message_dialog.h"
#include "game/dialogs/settings_dialog.h"
#include "game/scenes/dialog_templates.h"
#include "game/scenes/incremental_templates.h"
#include "game/scenes/tutorial_templates.h"
#include "game/tutorial/custom_tutorial_hand.h"
#include "game/tutorial/tutorial.h"
#include "render/game_scene_render_fixture.h"
#include "render/offscreen_fixture.h"
#include "tests/game/hud_fixture.h"

namespace {

using engine::Rect;
using test::Inside;
using test::Overlap;
using game::DialogTemplates;

// Plays the real main scene by pressing controls at their on-screen pivots, then judges each
// screen by the layout rectangles of its UI elements and, for dimming and the hand, by pixels of
// the drawn frame. The ScreenCase parameter sets the render size in SetUp and goes into the
// picture names. A test advances the game with Tap or RunFor, calls RenderFrame, and only then
// saves or samples, because Keep and At work on the last frame drawn. ExpectLaidOut hands back the
// rectangles it measured so that ExpectBoardClear can hold the same ones against the board's
// slots.
struct ScreenCase {
  const char* Name;
  int Width;
  int Height;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in ScreenCase's namespace;
// without it a failing case would print as raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.Name; }

// What stands over the game, by the names of their objects.
const std::vector<const char*> kMenu{"SettingsButton", "LevelText",   "Coins",     "RageMeter",
                                     "EnemyCounter",   "UnitCounter", "MenuTitle", "PlayButton",
                                     game::IncrementalTemplates::kPowerButtonName,
                                     game::IncrementalTemplates::kMoneyButtonName};
// RestartButton and ExitButton stand here in place of the menu's title, play button and two
// upgrade buttons.
const std::vector<const char*> kPlay{"SettingsButton", "LevelText", "Coins",        "RestartButton",
                                     "ExitButton",     "RageMeter", "EnemyCounter", "UnitCounter"};
const std::vector<const char*> kQuestion{"Title", "Message", DialogTemplates::kYesButton, DialogTemplates::kNoButton};
// Captions are listed beside their buttons, so a caption that slides onto its own button fails the
// overlap check too.
const std::vector<const char*> kSettings{"Title",
                                         DialogTemplates::kCloseButton,
                                         DialogTemplates::kSoundButton,
                                         DialogTemplates::kVibrationButton,
                                         DialogTemplates::kPrivacyButton,
                                         DialogTemplates::kLikeUsButton,
                                         DialogTemplates::kWebsiteButton,
                                         "SoundButtonCaption",
                                         "VibrationButtonCaption",
                                         "PrivacyButtonCaption",
                                         "LikeUsButtonCaption",
                                         "WebsiteButtonCaption"};

// Unweighted channel sum, from 0 for black to 765 for white.
int Brightness(test::Rgb c) { return c.R + c.G + c.B; }

class HudRenderTest : public test::GameSceneRenderTest,
                      public test::TurnDriver,
                      public ::testing::WithParamInterface<ScreenCase> {
 protected:
  // GameSceneRenderTest is the first base, so the runtime it brings is already built when
  // TurnDriver receives it.
  HudRenderTest() : TurnDriver(runtime) {}

  // Registers the scenes but loads none, which leaves a test free to change stored settings before
  // its own LoadSceneNow.
  void SetUp() override { OpenScreen(GetParam().Width, GetParam().Height); }

  void Tap(const char* name, const engine::GameObject* under = nullptr) {
    const engine::UiRect* element = test::FindUi(name, under);
    // A fatal assertion in a helper leaves only the helper: the test itself carries on after a
    // missed tap.
    ASSERT_NE(element, nullptr) << name;
    Press(element->ScreenPivot());
    Release();
    // Gives the game time to react to the tap before the caller draws or looks for a dialog.
    runtime.RunFor(0.6);
  }

  // Saves the last frame as hud_<what>_<W>x<H>.png and says where.
  void Keep(const std::string& what) {
    const ScreenCase& screen = GetParam();
    KeepFrame("hud_" + what + "_" + std::to_string(screen.Width) + "x" + std::to_string(screen.Height) + ".png");
  }

  // The named elements' screen rectangles: each within `area`, no two overlapping.
  std::vector<std::pair<std::string, Rect>> ExpectLaidOut(const std::vector<const char*>& names, const Rect& area,
                                                          const engine::GameObject* under = nullptr) {
    std::vector<std::pair<std::string, Rect>> rects;
    for (const char* name : names) {
      const engine::UiRect* element = test::FindUi(name, under);
      // A missing element is a non-fatal failure and is left out of the result, so the remaining
      // names are still checked.
      if (!element) {
        ADD_FAILURE() << name << " is not on screen";
        continue;
      }
      rects.emplace_back(name, element->ScreenRect());
      EXPECT_TRUE(Inside(rects.back().second, area)) << name << " reaches out of its area";
    }
    // Starting j after i compares each pair once and no element with itself: the eight names of
    // kPlay make 28 pairs.
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(Overlap(rects[i].second, rects[j].second)) << rects[i].first << " covers " << rects[j].first;
    return rects;
  }

  // No slot of the board under a control or label of the HUD (the menu's big title may be).
  static void ExpectBoardClear(const std::vector<std::pair<std::string, Rect>>& hud) {
    const engine::Camera& camera = *engine::Camera::Main();
    for (const auto& slot : game::SlotMgr::Instance()->Slots) {
      // Only the slot's position is projected, so a slot counts as covered when that one point
      // falls inside a rectangle.
      const glm::vec3 p = camera.WorldToScreenPoint(slot->GetTransform().Position());
      for (const auto& [name, rect] : hud)
        EXPECT_TRUE(name == "MenuTitle" || !rect.Contains({p.x, p.y})) << name << " covers a slot";
    }
  }

  Rect ScreenArea() const { return {0.0f, 0.0f, static_cast<float>(Width()), static_cast<float>(Height())}; }
};

TEST_P(HudRenderTest, MenuHudQuestionAndSettingsFitThePhone) {
  ASSERT_TRUE(runtime.GetScenes().LoadSceneNow(game::kMainSceneName, runtime.GetWorld()));
  runtime.RunFor(1.2);
  RenderFrame();
  Keep("menu");
  ExpectBoardClear(ExpectLaidOut(kMenu, ScreenArea()));

  Tap("PlayButton");
  runtime.RunFor(1.0);
  RenderFrame();
  Keep("play");
  ExpectBoardClear(ExpectLaidOut(kPlay, ScreenArea()));
  // Sampled before the question opens, as the undimmed reference for the same point later: (27,
  // 480) on the 540 x 960 screen.
  const test::Rgb beside = At(Width() / 20, Height() / 2);

  Tap("RestartButton");
  RenderFrame();
  Keep("question");
  // The cast gives null when no dialog or one of another type is open, and the assertion then
  // stops the test before the pointer is used.
  const auto* question = dynamic_cast<game::MessageDialog*>(game::DialogMgr::Instance()->CurrentDialog());
  ASSERT_NE(question, nullptr);
  const Rect card = test::FindUi("CardRim", &question->GetGameObject())->ScreenRect();
  EXPECT_TRUE(Inside(card, ScreenArea()));
  ExpectLaidOut(kQuestion, card, &question->GetGameObject());
  // Integer arithmetic: a reference sum of 500 demands less than 300 now. A black reference could
  // never pass, so the sampled point must show something lit.
  EXPECT_LT(Brightness(At(Width() / 20, Height() / 2)), Brightness(beside) * 6 / 10) << "the game behind is dimmed";

  // The question has to be answered first, so that the settings card is the current dialog after
  // the next tap.
  Tap(DialogTemplates::kNoButton, &question->GetGameObject());
  Tap("SettingsButton");
  RenderFrame();
  Keep("settings");
  const auto* settings = dynamic_cast<game::SettingsDialog*>(game::DialogMgr::Instance()->CurrentDialog());
  ASSERT_NE(settings, nullptr);
  const Rect settingsCard = test::FindUi("CardRim", &settings->GetGameObject())->ScreenRect();
  EXPECT_TRUE(Inside(settingsCard, ScreenArea()));
  ExpectLaidOut(kSettings, settingsCard, &settings->GetGameObject());
}

TEST_P(HudRenderTest, AFreshProfilesFirstLevelShowsTheTutorialsHandOverTheBoard) {
  // Overrides the fixture's finished tutorial, and must come before the scene loads to count as a
  // fresh profile.
  game::Storage::TutorialEnabled.Set(true);
  ASSERT_TRUE(runtime.GetScenes().LoadSceneNow(game::kMainSceneName, runtime.GetWorld()));
  game::CustomTutorialHand* hand = nullptr;
  ASSERT_TRUE(runtime.RunUntil(
      [&hand] {
        // Looked up anew on each check, since the tutorial or its hand may not exist yet; the
        // captured pointer keeps the last result for use after the wait.
        hand = game::Tutorial::Instance() ? game::Tutorial::Instance()->Hand.Get() : nullptr;
        return hand && hand->IsStroking();
      },
      3.0));
  runtime.RunFor(1.0);  // halfway from the offer to the target
  RenderFrame();
  Keep("tutorial");
  // The play HUD is expected without any tap on PlayButton. The hand is not in the list, as it is
  // meant to lie over the board.
  ExpectBoardClear(ExpectLaidOut(kPlay, ScreenArea()));
  const Rect drawn = test::FindUi(game::TutorialTemplates::kHandName)->ScreenRect();
  EXPECT_TRUE(Inside(drawn, ScreenArea()));
  // The hand's middle is white on the board: switched off, the board shows there instead.
  const int x = static_cast<int>(drawn.X + drawn.Width * 0.5f);
  // UI rectangles measure y upwards while At counts rows from the top: on a 960 high screen, y 400
  // is row 559.
  const int y = Height() - 1 - static_cast<int>(drawn.Y + drawn.Height * 0.5f);
  const test::Rgb withHand = At(x, y);
  // Above 600 of 765 means the channels average more than 200.
  EXPECT_GT(Brightness(withHand), 600);
  // Hides just the icon, so a change at the sampled point can be put down to the hand.
  hand->HandIcon->SetEnabled(false);
  RenderFrame();
  EXPECT_FALSE(test::OffscreenTest::Near(At(x, y), withHand, 30)) << "the white there was the hand's";
}

INSTANTIATE_TEST_SUITE_P(Phones, HudRenderTest,
                         ::testing::Values(ScreenCase{"Phone540x960", 540, 960},
                                           ScreenCase{"TallPhone1080x2340", 1080, 2340}),
                         [](const ::testing::TestParamInfo<ScreenCase>& param) {
                           // Becomes the suffix of the test's name, where GoogleTest accepts no
                           // spaces or dashes and needs each name to be unique.
                           return std::string(param.param.Name);
                         });

}  // namespace
