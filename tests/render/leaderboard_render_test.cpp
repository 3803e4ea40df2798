// The leaderboard as a phone shows it (real renderer, at 540 x 960 and at 1080 x 2340), on a
// canvas of its own over the dimmed game, in the middle of a climb to the top: the player's
// row held in place in the player's blue, the other rows scrolling under it in theirs, each
// with its drawn flag, the medal rows at the top. Each test writes its picture
// (to $KORVEX_SHOT_DIR, or the temporary folder).

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/runtime/prefs.h"
#include "engine/services/local_network_reachability.h"
#include "engine/services/recording_haptics.h"
#include "engine/services/recording_publisher_sdk.h"
#include "engine/services/services.h"
#include "engine/services/services_driver.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/leaderboard/leaderboard_layout_view.h"
#include "game/scenes/leaderboard_templates.h"
#include "game/scenes/start_look.h"
#include "game/scenes/ui_blocks.h"
#include "render/offscreen_fixture.h"

namespace {

using game::LeaderboardLayoutView;
using game::LeaderboardPlayerSlot;

struct ScreenCase {
  const char* Name;
  int Width;
  int Height;
};
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.Name; }

class LeaderboardRenderTest : public test::OffscreenTest, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  LeaderboardRenderTest() {
    engine::Services::Reset();
    engine::Services::Install<engine::RecordingPublisherSdk>();
    engine::Services::Install<engine::RecordingHaptics>();
    engine::Services::Install<engine::LocalNetworkReachability>();
    engine::ServicesDriver::Ensure(runtime.GetWorld());
  }
  ~LeaderboardRenderTest() override {
    runtime.GetWorld().DestroyAll();
    engine::Services::Reset();
  }

  void SetUp() override {
    OffscreenTest::SetUp();
    if (HasFatalFailure()) return;
    Sdl().SetTargetSize(GetParam().Width, GetParam().Height);
    MakeCamera({0.0f, 0.0f, -10.0f}, glm::vec3(0.0f), game::StartLook::Backdrop);
    game::LeaderboardTemplates::Register(runtime.GetTemplates());
    canvas = &game::UiBlocks::AddCanvas("LeaderboardCanvas", game::StartLook::DialogSortingOrder);
    view = engine::Instantiate(game::LeaderboardTemplates::kLayoutView, &canvas->GetTransform())
               ->GetComponent<LeaderboardLayoutView>();
    runtime.RunFrames(1);
  }

  void Keep(const std::string& name) {
    const char* folder = std::getenv("KORVEX_SHOT_DIR");
    const std::filesystem::path dir = folder && *folder ? folder : std::filesystem::temp_directory_path();
    const std::string path = (dir / name).string();
    ASSERT_EQ(Sdl().SaveScreenshot(path), "");
    std::printf("screenshot: %s\n", path.c_str());
  }

  LeaderboardPlayerSlot& Player() const { return *view->m_PlayerSlot; }
  test::Rgb SeenAt(glm::vec2 screen) const {
    return At(static_cast<int>(screen.x), Height() - 1 - static_cast<int>(screen.y));
  }
  // A point of a row's background clear of its texts: right of the name, low in the row.
  static glm::vec2 BackgroundPoint(LeaderboardPlayerSlot& row) {
    const engine::Rect r = row.LayoutRect()->ScreenRect();
    return {r.X + 0.66f * r.Width, r.Y + 0.12f * r.Height};
  }
  static glm::vec2 FlagPoint(LeaderboardPlayerSlot& row) {
    return row.m_FlagIcon->GetGameObject().GetComponent<engine::UiRect>()->ScreenPivot();
  }
  static test::Rgb Expected(engine::Color c) {
    return {static_cast<int>(std::lround(c.r * 255.0f)), static_cast<int>(std::lround(c.g * 255.0f)),
            static_cast<int>(std::lround(c.b * 255.0f))};
  }
  // A row between two places: the list is scrolling.
  bool Scrolling() const {
    const float pitch = game::LeaderboardTemplates::kRowHeight + view->m_LeaderboardData->margin;
    for (const auto& row : view->m_Slots) {
      const float place = -row->AnchoredPosition().y / pitch;
      if (std::abs(place - std::round(place)) > 0.2f) return true;
    }
    return false;
  }

  engine::GameObject* canvas = nullptr;
  engine::Ref<LeaderboardLayoutView> view;
};

TEST_P(LeaderboardRenderTest, MidClimbThePlayersRowHoldsItsPlaceOverTheScrollingRows) {
  // From rank 5 the climb is the four ranks left to the top; its first step, about 0.66 s
  // long, is half done a third of a second in, the medal rows sliding down under the player.
  engine::Prefs::SetInt(LeaderboardLayoutView::kPlayerRankKey, 5);
  view->Show(4200, 9000, "You", nullptr, {});
  ASSERT_TRUE(runtime.RunUntil([this] { return view->m_PlayerSlot && Player().GetTransform().LocalScale().x > 1.09f; },
                               2.0));
  runtime.RunFor(0.3);
  ASSERT_TRUE(runtime.RunUntil([this] { return Scrolling(); }, 1.0));
  RenderFrame();
  Keep(std::string("korvex-leaderboard-climb-") + GetParam().Name + ".png");

  const game::LeaderboardRankData& ranks = view->m_LeaderboardData->LeaderboardRankData;
  EXPECT_TRUE(Near(SeenAt(BackgroundPoint(Player())), Expected(ranks.GetBackgroundColorsByRank(5, true).backgroundColor),
                   12))
      << "the player's row in the player's blue, drawn over the rows under it";
  int rowsSeen = 0;
  for (const auto& row : view->m_Slots) {
    const float alpha = row->GetGameObject().GetComponent<engine::UiGroup>()->Alpha;
    if (alpha < 1.0f || std::abs(row->LayoutRect()->ScreenRect().Y - Player().LayoutRect()->ScreenRect().Y) <
                            Player().LayoutRect()->ScreenRect().Height)
      continue;  // fading at the window's edge, or under the player's row
    ++rowsSeen;
    const engine::Color background = ranks.GetBackgroundColorsByRank(row->Rank(), false).backgroundColor;
    EXPECT_TRUE(Near(SeenAt(BackgroundPoint(*row)), Expected(background), 12)) << row->m_RankTxt->Text;
    EXPECT_FALSE(Near(SeenAt(FlagPoint(*row)), Expected(background), 30)) << "a flag drawn on " << row->m_RankTxt->Text;
  }
  EXPECT_GE(rowsSeen, 3);

  const engine::Rect player = Player().LayoutRect()->ScreenRect();
  EXPECT_GE(player.X, 0.0f) << "the enlarged row stays on screen";
  EXPECT_LE(player.X + player.Width, static_cast<float>(Width()));
  const float rowPixels = player.Height;
  EXPECT_GE(rowPixels, 0.05f * static_cast<float>(Height())) << "a row reads at phone size";
  const float textPixels = Player().m_RankTxt->FontSize * canvas->GetComponent<engine::Canvas>()->ScaleFactor();
  EXPECT_GE(textPixels, 0.024f * static_cast<float>(Height()));
}

INSTANTIATE_TEST_SUITE_P(Phones, LeaderboardRenderTest,
                         ::testing::Values(ScreenCase{"540x960", 540, 960}, ScreenCase{"1080x2340", 1080, 2340}),
                         [](const ::testing::TestParamInfo<ScreenCase>& param) {
                           std::string name = param.param.Name;
                           for (char& ch : name)
                             if (ch == 'x') ch = '_';
                           return "Screen" + name;
                         });

}  // namespace
