// The developer tools as a developer sees them on a phone (real renderer, offscreen): the
// folded-out panel over the game and the publisher's debug panel with the cheat widgets. Each
// picture is written (to $KORVEX_SHOT_DIR, or the temporary folder); on each, every button and
// widget is on screen and none covers another.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "render/screen_rects.h"
#include "engine/services/local_publisher_sdk.h"
#include "engine/services/services.h"
#include "engine/services/services_driver.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_rect.h"
#include "game/devtools/developer_panel.h"
#include "game/devtools/developer_tools.h"
#include "game/scenes/game_scenes.h"
#include "render/offscreen_fixture.h"
#include "tests/game/hud_fixture.h"

namespace {

using engine::Rect;
using test::Inside;
using test::Overlap;

// Lays out the developer panel and then the cheat widgets on a 540 x 960 screen, and checks that
// the named elements are visible, inside the screen and clear of each other. The fixture installs
// local services and clears them again. The single test loads the main scene, opens one set of
// tools at a time, renders a frame, saves the picture and then checks the rectangles of that
// state.
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;

// These strings are looked up as UI element names, so renaming an element without changing its
// entry here fails the test as not on screen.
const std::vector<const char*> kPanel{"DevToggle",         "DevLevelUp",  "DevLevelDown", "DevDifficultyUp",
                                      "DevDifficultyDown", "DevAddMoney", "DevDeleteData"};
const std::vector<const char*> kCheats{engine::LocalPublisherSdk::kDebugAccessButtonName,
                                       "FPSButton",
                                       "TimeScaleCheat",
                                       "ReloadCheat",
                                       "LevelNext",
                                       "LevelPrevious",
                                       "LevelText",
                                       "CoinsPlus",
                                       "CoinsLess",
                                       "CoinText"};

class DeveloperPanelRenderTest : public test::OffscreenTest {
 protected:
  // Leftover services are cleared before the local ones go in, and the driver is added last. The
  // zero delay keeps the publisher's start from waiting.
  DeveloperPanelRenderTest() {
    engine::Services::Reset();
    engine::LocalPublisherSdk::Settings settings;
    settings.InitDelaySeconds = 0;
    engine::Services::InstallLocal(std::move(settings));
    engine::ServicesDriver::Ensure(runtime.GetWorld());
  }
  // The world's objects go first, while the services still exist. DebugMode is static and would
  // otherwise stay on for later tests in the same process.
  ~DeveloperPanelRenderTest() override {
    runtime.GetWorld().DestroyAll();
    engine::Services::Reset();
    game::DeveloperTools::DebugMode = false;
  }

  // An unset or empty variable falls back to the temporary folder. SaveScreenshot returns an error
  // text, empty on success. The assertion leaves only this function, so the layout check still
  // runs after a failed save.
  void Keep(const std::string& what) {
    const char* folder = std::getenv("KORVEX_SHOT_DIR");
    const std::filesystem::path dir = folder && *folder ? folder : std::filesystem::temp_directory_path();
    const std::string path = (dir / ("devtools_" + what + ".png")).string();
    ASSERT_EQ(Sdl().SaveScreenshot(path), "");
    std::printf("screenshot: %s\n", path.c_str());
  }

  void ExpectLaidOut(const std::vector<const char*>& names) {
    const Rect whole{0.0f, 0.0f, static_cast<float>(Width()), static_cast<float>(Height())};
    std::vector<std::pair<std::string, Rect>> rects;
    for (const char* name : names) {
      const engine::UiRect* element = test::FindUi(name);
      // A missing or inactive element is reported and skipped, so the others are still checked.
      if (!element || !element->GetGameObject().ActiveInHierarchy()) {
        ADD_FAILURE() << name << " is not on screen";
        continue;
      }
      rects.emplace_back(name, element->ScreenRect());
      EXPECT_TRUE(Inside(rects.back().second, whole)) << name << " reaches off the screen";
    }
    // Starting j at i + 1 compares each pair once and no element with itself: the 7 panel names
    // give 21 pairs.
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(Overlap(rects[i].second, rects[j].second)) << rects[i].first << " covers " << rects[j].first;
  }
};

TEST_F(DeveloperPanelRenderTest, ThePanelAndTheCheatWidgetsFitThePhone) {
  Sdl().SetTargetSize(kScreenWidth, kScreenHeight);
  runtime.RunFrames(1);
  game::RegisterGameScenes(runtime);
  game::DeveloperTools::DebugMode = true;
  auto& tools = engine::NewObject("DeveloperTools").AddComponent<game::DeveloperTools>();
  game::DeveloperPanel::Build(tools);
  ASSERT_TRUE(runtime.GetScenes().LoadSceneNow(game::kMainSceneName, runtime.GetWorld()));
  runtime.RunFor(1.2);

  tools.ToggleButtonsWrapper();
  RenderFrame();
  Keep("panel");
  ExpectLaidOut(kPanel);

  // The same call folds the panel away again, so the cheat widgets are pictured without its
  // buttons.
  tools.ToggleButtonsWrapper();
  engine::Services::Publisher().ShowDebugPanel();
  runtime.RunFor(0.2);
  RenderFrame();
  Keep("cheats");
  ExpectLaidOut(kCheats);
}

}  // namespace
