// A resolution asked of Screen, as the SDL backend applies it: frames render at the size asked
// for (the picture read back has it, Screen and the cameras report it), the window's picture
// is letterboxed around it, and mouse positions in window coordinates arrive in its pixels.
// Also the sleep timeout of AppSettings reaching SDL's screen saver switch.

#include <SDL2/SDL.h>

#include "engine/core/app_settings.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "render/offscreen_fixture.h"

namespace test {
namespace {

class ResolutionTest : public OffscreenTest {
 protected:
  ~ResolutionTest() override { engine::AppSettings::Reset(); }

  static void Click(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = x;
    e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
};

TEST_F(ResolutionTest, TheBackendClaimsRequestsAndShowsThemFromTheNextFrame) {
  EXPECT_TRUE(engine::Screen::BackendApplies());
  EXPECT_EQ(engine::Screen::Width(), kWidth);
  EXPECT_EQ(engine::Screen::Height(), kHeight);
  engine::Screen::SetResolution(45, 80);
  // Asked, not yet drawn at.
  EXPECT_EQ(engine::Screen::Width(), kWidth);
  EXPECT_EQ(Sdl().TargetWidth(), kWidth);
}

TEST_F(ResolutionTest, RequestedResolutionIsWhatFramesRenderAtAndScreenReports) {
  struct Case {
    int Width, Height;
  };
  engine::Camera& camera = MakeCamera({0, 0, -5}, glm::vec3(0.f), engine::Color(0.f, 1.f, 0.f));
  for (Case c : {Case{45, 80}, Case{160, 90}, Case{180, 160}, Case{kWidth, kHeight}}) {
    SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height);
    engine::Screen::SetResolution(c.Width, c.Height);
    RenderFrame();  // also checks the pixels read back are Width() x Height()
    EXPECT_EQ(Width(), c.Width);
    EXPECT_EQ(Height(), c.Height);
    EXPECT_EQ(engine::Screen::Width(), c.Width);
    EXPECT_EQ(engine::Screen::Height(), c.Height);
    EXPECT_EQ(camera.PixelWidth(), c.Width);
    EXPECT_EQ(camera.PixelHeight(), c.Height);
    // The whole target is drawn, corners included: no part of it is a bar.
    EXPECT_TRUE(IsGreenish(At(0, 0)));
    EXPECT_TRUE(IsGreenish(At(c.Width - 1, c.Height - 1)));
  }
}

TEST_F(ResolutionTest, MouseInWindowCoordinatesArrivesInTargetPixels) {
  struct Case {
    int Width, Height;  // asked for, in a 90 x 160 window
    int X, Y;           // clicked, window points from the top left
    float TargetX, TargetY;
  };
  const Case cases[] = {
      // Same aspect, half size: every window pixel is half a target pixel.
      {45, 80, 10, 20, 5.25f, 69.75f},
      // Landscape: 90 x 51 shown, 54 pixels of bar below it.
      {160, 90, 45, 80, 45.5f * 160.f / 90.f, 45.f},
      // Twice the window: no bar, every window pixel is two target pixels.
      {180, 320, 0, 159, 1.f, 1.f},
      // Wider than the window: 90 x 80 shown between bars of 40; a click on the top bar lands
      // above the target.
      {180, 160, 0, 0, 1.f, 239.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height);
    engine::Screen::SetResolution(c.Width, c.Height);
    runtime.RunFrames(1);
    Click(c.X, c.Y);
    runtime.RunFrames(1);
    const glm::vec2 at = runtime.GetInput().MousePosition();
    EXPECT_FLOAT_EQ(at.x, c.TargetX);
    EXPECT_FLOAT_EQ(at.y, c.TargetY);
  }
}

TEST_F(ResolutionTest, SettingTheTargetSizeDropsTheRequestedResolution) {
  engine::Screen::SetResolution(45, 80);
  RenderFrame();
  ASSERT_EQ(Width(), 45);
  Sdl().SetTargetSize(120, 200);
  EXPECT_EQ(engine::Screen::Width(), 120);
  RenderFrame();
  EXPECT_EQ(Width(), 120);
  EXPECT_EQ(Height(), 200);
  // With no request the window's pixels are the target's.
  Click(10, 20);
  runtime.RunFrames(1);
  EXPECT_FLOAT_EQ(runtime.GetInput().MousePosition().x, 10.5f);
  EXPECT_FLOAT_EQ(runtime.GetInput().MousePosition().y, 200.f - 20.5f);
}

TEST_F(ResolutionTest, AResizedWindowKeepsTheAskedScaleAndTakesTheNewShape) {
  engine::Camera& camera = MakeCamera({0, 0, -5}, glm::vec3(0.f), engine::Color(0.f, 1.f, 0.f));
  engine::Screen::SetResolution(45, 80);  // half of the 90 x 160 window
  RenderFrame();
  ASSERT_EQ(Width(), 45);
  struct Case {
    int WindowWidth, WindowHeight;
    int Width, Height;  // rendered at
  };
  // Back at the window the resolution was asked in, the asked size itself again.
  for (Case c : {Case{180, 160, 90, 80}, Case{270, 480, 135, 240}, Case{90, 160, 45, 80}}) {
    SCOPED_TRACE(testing::Message() << c.WindowWidth << "x" << c.WindowHeight);
    Sdl().ResizeWindow(c.WindowWidth, c.WindowHeight);
    RenderFrame();
    EXPECT_EQ(Width(), c.Width);
    EXPECT_EQ(Height(), c.Height);
    EXPECT_EQ(engine::Screen::Width(), c.Width);
    EXPECT_EQ(camera.PixelWidth(), c.Width);
    // The window is filled: a click at its far corner lands on the target's far corner.
    Click(c.WindowWidth - 1, 0);
    runtime.RunFrames(1);
    const glm::vec2 at = runtime.GetInput().MousePosition();
    EXPECT_LT(at.x, static_cast<float>(c.Width));
    EXPECT_GT(at.x, static_cast<float>(c.Width) - 1.f);
    EXPECT_LT(at.y, static_cast<float>(c.Height));
    EXPECT_GT(at.y, static_cast<float>(c.Height) - 1.f);
  }
}

TEST_F(ResolutionTest, NeverSleepKeepsTheScreenSaverOffUntilTheSystemSettingIsBack) {
  engine::AppSettings::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  runtime.RunFrames(1);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  engine::AppSettings::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
  runtime.RunFrames(1);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

}  // namespace
}  // namespace test
