// The HUD's coin award burst as a phone shows it (real renderer, at 540 x 960 and at
// 1080 x 2340): coins popped over the board and flying to the top of the screen, each one
// drawn as a gold coin where the burst has put it. Each test writes its picture (to
// $KORVEX_SHOT_DIR, or the temporary folder).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/services/local_network_reachability.h"
#include "engine/services/recording_haptics.h"
#include "engine/services/recording_publisher_sdk.h"
#include "engine/services/services.h"
#include "engine/services/services_driver.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/economy/ui_coins_animation.h"
#include "game/hud/ui_mgr.h"
#include "game/pools/menu_pool.h"
#include "game/pools/pool_names.h"
#include "game/scenes/ui_blocks.h"
#include "render/game_scene_render_fixture.h"
#include "render/offscreen_fixture.h"
#include "tests/game/main_scene_fixture.h"

namespace {

struct ScreenCase {
  const char* Name;
  int Width;
  int Height;
};
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.Name; }

class CoinsRenderTest : public test::GameSceneRenderTest,
                        public test::TurnDriver,
                        public ::testing::WithParamInterface<ScreenCase> {
 protected:
  CoinsRenderTest() : TurnDriver(runtime) {}

  void SetUp() override { OpenScreen(GetParam().Width, GetParam().Height); }

  // Gold, from the dark rim through the lit face to the pale star.
  static bool IsGold(test::Rgb c) { return c.R > 120 && c.R >= c.G && c.G > c.B + 40; }
  test::Rgb SeenAt(glm::vec2 screen) const {
    return At(static_cast<int>(screen.x), Height() - 1 - static_cast<int>(screen.y));
  }
};

TEST_P(CoinsRenderTest, ABurstInFlightShowsGoldCoinsWhereItsCoinsAre) {
  PlayBoard({".....", ".....", ".....", ".....", ".....", ".....", ".....", "....."}, 5);
  engine::GameObject& hud = game::UIMgr::Instance()->GetGameObject();
  engine::UiRect& target = *game::UiBlocks::AddPanel("CoinsTarget", hud,
                                                     game::UiPlacement::At({0.12f, 0.95f}, {60.0f, 60.0f}),
                                                     engine::Color::Clear)
                                .GetGameObject()
                                .GetComponent<engine::UiRect>();
  engine::GameObject* copy = game::MenuPool::Instance()->Spawn(game::PoolNames::UICoinsAnimation);
  ASSERT_NE(copy, nullptr);
  auto& burst = *copy->GetComponent<game::UICoinsAnimation>();
  const glm::vec2 screen(static_cast<float>(GetParam().Width), static_cast<float>(GetParam().Height));
  burst.PlaceOn(hud.GetTransform(), screen * glm::vec2(0.6f, 0.45f));
  burst.Animate(29, &target);
  runtime.RunFor(0.5);
  RenderFrame();
  KeepFrame(std::string("korvex-coins-burst-") + GetParam().Name + ".png");

  const float unit = hud.GetComponent<engine::Canvas>()->ScaleFactor();
  int drawn = 0;
  int shown = 0;
  for (const auto& coin : burst.coins) {
    const float scale = coin->GetTransform().LocalScale().x;
    if (!coin->GetGameObject().ActiveSelf() || scale < 0.5f) continue;
    // Below the star, on the coin's face: a coin drawn over it would be gold as well.
    const float radius = 0.5f * coin->SizeDelta.x * scale * unit;
    const glm::vec2 face = coin->ScreenPivot() - glm::vec2(0.0f, 0.6f * radius);
    if (face.x < 0.0f || face.y < 0.0f || face.x >= screen.x || face.y >= screen.y) continue;
    ++shown;
    drawn += IsGold(SeenAt(face)) ? 1 : 0;
  }
  EXPECT_GE(shown, 20) << "most of the 29 coins are out and on screen half a second in";
  EXPECT_EQ(drawn, shown) << "every coin out is drawn in gold where it is";
  const float diameter = burst.coins[0]->SizeDelta.x * game::UICoinsAnimation::kPopScale * unit;
  EXPECT_GE(diameter, 0.06f * screen.x) << "a flying coin reads at phone size";

  runtime.RunFor(1.1);
  EXPECT_EQ(game::MenuPool::Instance()->Pool()->CopiesOut(game::PoolNames::UICoinsAnimation), 0);
}

INSTANTIATE_TEST_SUITE_P(Phones, CoinsRenderTest,
                         ::testing::Values(ScreenCase{"540x960", 540, 960}, ScreenCase{"1080x2340", 1080, 2340}),
                         [](const ::testing::TestParamInfo<ScreenCase>& param) {
                           std::string name = param.param.Name;
                           for (char& ch : name)
                             if (ch == 'x') ch = '_';
                           return "Screen" + name;
                         });

}  // namespace
