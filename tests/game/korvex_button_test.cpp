// The game button, pressed through the engine's input (the mouse, and a finger with a phone's
// platform identity) and the UI's own hit test: it shrinks while pressed and springs back,
// clicks when lifted within its reach (its rectangle plus 15 pixels on every side, edges
// included) and not beyond, cancels when dragged off, and neither animates nor clicks while
// disabled or while the touch controls' input is locked.

#include <ostream>
#include <string>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/runtime/scene_api.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/board/controls.h"
#include "game/hud/korvex_button.h"
#include "game/scenes/scene_build.h"
#include "game/scenes/ui_blocks.h"
#include "tests/game/main_scene_fixture.h"

namespace {

using game::KorvexButton;

// A 200 x 100 button in the middle of a canvas at its reference size (1080 x 1920): one
// reference unit is one pixel, so its drawn edges are 100 and 50 pixels from its centre.
constexpr glm::vec2 kButtonSize{200.0f, 100.0f};

struct ButtonCase {
  const char* Name;
  glm::vec2 Lift;            // where the finger lifts, from the button's centre
  glm::vec2 Via{0.0f};       // a point the finger passes on the way there (none: straight)
  bool DisableWhileDown = false;
  bool DontScaleOnClick = false;
  bool Locked = false;
  bool Clicks = false;
  float HeldScale = 0.9f;    // x and y while pressed
};
void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.Name; }

class KorvexButtonTest : public test::GameServicesTest, public test::TurnDriver {
 protected:
  KorvexButtonTest() : TurnDriver(runtime) {}

  // The controls, a canvas and the button, made as a scene is.
  KorvexButton& MakeButton(bool dontScale) {
    game::SceneBuild build;
    engine::NewObject("Controls").AddComponent<game::Controls>();
    engine::GameObject& canvas = engine::NewObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    KorvexButton& button = game::UiBlocks::AddButton("Button", canvas,
                                                     game::UiPlacement::At({0.5f, 0.5f}, kButtonSize),
                                                     engine::Color::White);
    button.DontScaleOnClick = dontScale;
    button.OnClick(nullptr, "count", [this] { ++clicks; });
    return button;
  }

  static glm::vec2 Centre(const KorvexButton& button) { return button.rt->ScreenPivot(); }
  static glm::vec3 Scale(const KorvexButton& button) { return button.GetTransform().LocalScale(); }

  int clicks = 0;
};

class KorvexButtonCaseTest : public KorvexButtonTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(KorvexButtonCaseTest, PressAndLift) {
  const ButtonCase c = GetParam();
  for (const bool phone : {false, true}) {
    SCOPED_TRACE(phone ? "a finger on a phone" : "the mouse");
    runtime.GetWorld().DestroyAll();
    runtime.RunFrames(1);
    if (phone) UsePhone();
    clicks = 0;
    KorvexButton& button = MakeButton(c.DontScaleOnClick);
    runtime.RunFrames(1);
    game::Controls::Instance()->InputLocked = c.Locked;
    const glm::vec2 centre = Centre(button);

    Press(centre);
    runtime.RunFor(0.2);  // held still: the press animation has run its 0.1 s
    EXPECT_EQ(button.IsDown(), !c.Locked);
    EXPECT_FLOAT_EQ(Scale(button).x, c.HeldScale);
    EXPECT_FLOAT_EQ(Scale(button).y, c.HeldScale);
    EXPECT_FLOAT_EQ(Scale(button).z, 1.0f) << "a flat button keeps its depth";
    if (c.DisableWhileDown) button.ButtonEnabled = false;
    if (c.Via != glm::vec2(0.0f)) MoveTo(centre + c.Via);
    MoveTo(centre + c.Lift);
    Release();
    runtime.RunFor(0.2);

    EXPECT_EQ(clicks, c.Clicks ? 1 : 0);
    EXPECT_FALSE(button.IsDown());
    EXPECT_FLOAT_EQ(Scale(button).x, 1.0f) << "sprung back";
    EXPECT_FLOAT_EQ(Scale(button).y, 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, KorvexButtonCaseTest,
    ::testing::Values(ButtonCase{"LiftedInsideClicks", {30.0f, -20.0f}, {}, false, false, false, true},
                      ButtonCase{"LiftedTenPixelsRightOfTheEdgeClicks", {110.0f, 0.0f}, {}, false, false, false, true},
                      ButtonCase{"LiftedFifteenPixelsRightOfTheEdgeClicks", {115.0f, 0.0f}, {}, false, false, false,
                                 true},
                      ButtonCase{"LiftedSixteenPixelsRightOfTheEdgeDoesNot", {116.0f, 0.0f}, {}, false, false, false,
                                 false},
                      ButtonCase{"LiftedTwentyPixelsRightOfTheEdgeDoesNot", {120.0f, 0.0f}, {}, false, false, false,
                                 false},
                      ButtonCase{"LiftedTenPixelsAboveTheEdgeClicks", {0.0f, 60.0f}, {}, false, false, false, true},
                      ButtonCase{"LiftedTwentyPixelsBelowTheEdgeDoesNot", {0.0f, -70.0f}, {}, false, false, false,
                                 false},
                      ButtonCase{"DraggedOffAndBackDoesNotClick", {0.0f, 0.0f}, {0.0f, 200.0f}, false, false, false,
                                 false},
                      ButtonCase{"DisabledWhileShrunkSpringsBackWithoutAClick", {0.0f, 0.0f}, {}, true, false, false,
                                 false},
                      ButtonCase{"WithoutTheScaleItClicksAtItsSize", {0.0f, 0.0f}, {}, false, true, false, true, 1.0f},
                      ButtonCase{"WhileInputIsLockedNothingHappens", {0.0f, 0.0f}, {}, false, false, true, false,
                                 1.0f}),
    [](const ::testing::TestParamInfo<ButtonCase>& param) { return std::string(param.param.Name); });

TEST_F(KorvexButtonTest, APressAndReleaseInOneFrameClicksAndSpringsBack) {
  KorvexButton& button = MakeButton(false);
  runtime.RunFrames(1);
  Input().InjectMouseMove(Centre(button));
  Input().InjectMouseButton(0, true);
  Input().InjectMouseButton(0, false);
  runtime.RunFrames(1);
  runtime.RunFor(0.3);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button.IsDown()) << "the release of the same frame was seen";
  EXPECT_FLOAT_EQ(Scale(button).x, 1.0f);
}

TEST_F(KorvexButtonTest, ATapBesideTheButtonPressesNothing) {
  KorvexButton& button = MakeButton(false);
  runtime.RunFrames(1);
  const glm::vec2 beside = Centre(button) + glm::vec2(kButtonSize.x * 0.5f + 5.0f, 0.0f);
  Press(beside);
  EXPECT_FALSE(button.IsDown()) << "the reach's margin counts for the lift, not for the press";
  Release();
  EXPECT_EQ(clicks, 0);
}

}  // namespace
