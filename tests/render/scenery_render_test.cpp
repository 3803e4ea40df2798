// The backgrounds as a phone shows them (real renderer): each theme and the bonus background
// on a phone (540 x 960) and a tall phone (1080 x 2340), on the level that brings it. Each
// test writes its picture (to $KORVEX_SHOT_DIR, or the temporary folder) and checks what the
// player sees: the theme's sky at the top of the screen, its border beside the board and its
// ground between the tiles.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <glm/common.hpp>
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/services/local_network_reachability.h"
#include "engine/services/recording_haptics.h"
#include "engine/services/recording_publisher_sdk.h"
#include "engine/services/services.h"
#include "engine/services/services_driver.h"
#include "game/dialogs/game_feature_type.h"
#include "game/dialogs/new_feature_dialog.h"
#include "game/camera/resizable_bg.h"
#include "game/camera/theme_changer.h"
#include "game/camera/themes_file.h"
#include "game/hud/quick_start.h"
#include "render/game_scene_render_fixture.h"
#include "render/offscreen_fixture.h"
#include "tests/game/main_scene_fixture.h"

namespace {

struct SceneryCase {
  const char* Name;
  int Level;
  // Into the shipped themes; -1 for the bonus background.
  int Theme;
  int Width, Height;
};

void PrintTo(const SceneryCase& c, std::ostream* out) { *out << c.Name; }

class SceneryRenderTest : public test::GameSceneRenderTest, public testing::WithParamInterface<SceneryCase> {
 protected:
  SceneryRenderTest() {
    // The scenery is looked at with nothing over it: every feature's card already seen.
    for (int feature = 0; feature <= static_cast<int>(game::GameFeatureType::GOLDEN_CUBE); ++feature)
      game::NewFeatureDialog::FeatureAlreadyShown.Set(static_cast<game::GameFeatureType>(feature), true);
  }

  void SetUp() override { OpenScreen(GetParam().Width, GetParam().Height); }

  // The game scene on the case's level, started, with the loading curtain lifted.
  void Play() {
    game::Storage::LevelTotal.Set(GetParam().Level);
    ASSERT_TRUE(runtime.GetScenes().LoadSceneNow(game::kMainSceneName, runtime.GetWorld()));
    engine::NewObject("QuickStart").AddComponent<game::QuickStart>();
    ASSERT_TRUE(runtime.RunUntil([] { return test::TurnDriver::Spawner().CurrentCube.Get() != nullptr; }, 3.0));
    runtime.RunFor(1.0);
    RenderFrame();
  }

  test::Rgb Seen(glm::vec3 world) const {
    const glm::vec2 p = test::TurnDriver::ScreenPoint(world);
    return At(static_cast<int>(p.x), Height() - 1 - static_cast<int>(p.y));
  }

  static test::Rgb Display(engine::Color c) {
    return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
            static_cast<int>(c.b * 255.0f + 0.5f)};
  }
  static int Distance(test::Rgb a, test::Rgb b) {
    return std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B);
  }
  // A colour's mix of red, green and blue whatever its brightness: lighting brightens and
  // darkens a surface, and a lit border can come nearer in plain distance to a duller ground.
  static glm::vec3 Mix(test::Rgb c) {
    const float sum = static_cast<float>(std::max(1, c.R + c.G + c.B));
    return glm::vec3(static_cast<float>(c.R), static_cast<float>(c.G), static_cast<float>(c.B)) / sum;
  }
  static float MixDistance(test::Rgb a, test::Rgb b) {
    const glm::vec3 d = glm::abs(Mix(a) - Mix(b));
    return d.x + d.y + d.z;
  }
  // Which of the colours the pixel's mix is nearest to.
  static size_t Nearest(test::Rgb seen, const std::vector<engine::Color>& colours) {
    size_t best = 0;
    for (size_t i = 1; i < colours.size(); ++i)
      if (MixDistance(seen, Display(colours[i])) < MixDistance(seen, Display(colours[best]))) best = i;
    return best;
  }
};

TEST_P(SceneryRenderTest, TheThemeShowsItsSkyItsBorderAndItsGround) {
  Play();
  const game::Themes themes = game::ThemesFile::Load();
  const game::ThemeLook& look = GetParam().Theme < 0 ? themes.Bonus : themes.Backgrounds[static_cast<size_t>(GetParam().Theme)];
  KeepFrame(std::string("korvex-scenery-") + GetParam().Name + ".png");
  const game::ThemeChanger& changer = *engine::FindObjectOfType<game::ThemeChanger>();
  ASSERT_TRUE(changer.CurrentBG);

  EXPECT_LE(Distance(At(Width() / 2, 2), Display(look.SkyTop)), 12) << "the sky above the land";

  // The left border's top, half-way along the board; on the bonus background its colour
  // turns, so it is whatever its material shows now.
  const game::ResizableBG& fit = *changer.CurrentBG->GetComponent<game::ResizableBG>();
  const engine::Color material =
      fit.LeftBorder->GetGameObject().GetComponent<engine::MeshRenderer>()->GetMaterial()->BaseColor;
  const engine::Color drawnBorder = GetParam().Theme < 0 ? material : material * look.Border;
  const float middle = static_cast<float>(game::LevelLoader::CurrentLevel.Height) - 1.0f;
  EXPECT_EQ(Nearest(Seen({-1.42f, 0.15f, middle}), {drawnBorder, look.Land, look.PlayerGround, look.EnemyGround}), 0u)
      << "the border beside the board";
  // Where four tiles of the player's rows meet, the ground shows.
  EXPECT_EQ(Nearest(Seen({1.0f, -0.1f, 3.0f}), {look.PlayerGround, {0.86f, 0.91f, 0.98f, 1.0f}, drawnBorder}), 0u)
      << "the ground between the tiles";
}

const SceneryCase kCases[] = {
    {"Lagoon540x960", 0, 0, 540, 960},    {"Meadow540x960", 5, 1, 540, 960},     {"Desert540x960", 10, 2, 540, 960},
    {"Glacier540x960", 15, 3, 540, 960},  {"Bonus540x960", 4, -1, 540, 960},     {"Lagoon1080x2340", 0, 0, 1080, 2340},
    {"Meadow1080x2340", 5, 1, 1080, 2340}, {"Desert1080x2340", 10, 2, 1080, 2340}, {"Glacier1080x2340", 15, 3, 1080, 2340},
    {"Bonus1080x2340", 4, -1, 1080, 2340},
};

INSTANTIATE_TEST_SUITE_P(Themes, SceneryRenderTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SceneryCase>& param) { return std::string(param.param.Name); });

}  // namespace
