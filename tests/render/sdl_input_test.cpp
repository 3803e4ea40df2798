// The SDL backend's events as the game reads them: mouse, fingers and keys into Input (with y
// flipped to count from the bottom), focus and minimise pausing game time, and quitting.
// Events are pushed into SDL's own queue, as the OS would deliver them.

#include <SDL2/SDL.h>

#include "engine/input/input.h"
#include "engine/runtime/time.h"
#include "render/offscreen_fixture.h"

namespace test {
namespace {

using engine::Input;
using engine::TouchPhase;

// Events wait in SDL's queue until a frame runs, so each test pushes first, runs a frame and only
// then reads Input. Presses and releases are reported for the frame that took them in, so they
// must be checked before running another.
class SdlInputTest : public OffscreenTest {
 protected:
  // SDL copies the event into its queue, so a local one is enough. A result of 1 means it was
  // queued; 0 would mean that a filter dropped it.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // Coordinates are window pixels from the top left. The last argument names the mouse the event
  // comes from, which is how a mouse made up from a touch is told apart.
  static void MouseButton(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    Push(e);
  }
  // Unlike the mouse, fingers report their position as fractions of the window from 0 to 1, with y
  // counted from the top.
  static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  static void Key(bool down, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    Push(e);
  }
  static void Window(SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(event);
    Push(e);
  }
  Input& In() { return runtime.GetInput(); }
};

TEST_F(SdlInputTest, MouseArrivesInScreenPixelsCountedFromTheBottom) {
  MouseButton(true, 10, 20);
  runtime.RunFrames(1);
  EXPECT_TRUE(In().GetMouseButtonDown(0));
  // The position is the centre of the pixel, hence the extra half: x = 10 becomes 10.5, and y = 20
  // in a window 160 high becomes 139.5.
  EXPECT_FLOAT_EQ(In().MousePosition().x, 10.5f);
  EXPECT_FLOAT_EQ(In().MousePosition().y, static_cast<float>(kHeight) - 20.5f);
  MouseButton(false, 10, 20);
  runtime.RunFrames(1);
  EXPECT_TRUE(In().GetMouseButtonUp(0));
  EXPECT_FALSE(In().GetMouseButton(0));
}

TEST_F(SdlInputTest, MouseThatSdlMadeUpFromATouchIsIgnored) {
  // The same press as in the test above except for its source. Taking it in would make one tap
  // count both as a touch and as a click.
  MouseButton(true, 30, 40, SDL_TOUCH_MOUSEID);
  runtime.RunFrames(1);
  EXPECT_FALSE(In().GetMouseButtonDown(0));
  EXPECT_FALSE(In().GetMouseButton(0));
}

TEST_F(SdlInputTest, FingersBecomeTouchesWithSmallIdsAndPhases) {
  // SDL's finger ids can be any number; the game gets 0 and 1, given out in order of arrival.
  Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f);
  Finger(SDL_FINGERDOWN, 4242, 0.5f, 0.5f);
  runtime.RunFrames(1);
  ASSERT_EQ(In().TouchCount(), 2);
  EXPECT_EQ(In().GetTouch(0).FingerId, 0);
  EXPECT_EQ(In().GetTouch(1).FingerId, 1);
  EXPECT_EQ(In().GetTouch(0).Phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(In().GetTouch(0).Position.x, 0.25f * kWidth);
  EXPECT_FLOAT_EQ(In().GetTouch(0).Position.y, 0.25f * kHeight);  // 3/4 down the screen
  Finger(SDL_FINGERMOTION, 9001, 0.3f, 0.75f);
  Finger(SDL_FINGERUP, 4242, 0.5f, 0.5f);
  runtime.RunFrames(1);
  // A lifted finger is still listed for one frame, so that the game can see its Ended phase.
  ASSERT_EQ(In().TouchCount(), 2);
  EXPECT_EQ(In().GetTouch(0).Phase, TouchPhase::Moved);
  EXPECT_EQ(In().GetTouch(1).Phase, TouchPhase::Ended);
  // The lifted finger's id is free again.
  Finger(SDL_FINGERDOWN, 777, 0.9f, 0.1f);
  runtime.RunFrames(1);
  // The first finger is still down and counts although no event came for it; the new one takes the
  // id 1 that was set free.
  ASSERT_EQ(In().TouchCount(), 2);
  EXPECT_EQ(In().GetTouch(1).FingerId, 1);
  EXPECT_EQ(In().GetTouch(1).Phase, TouchPhase::Began);
}

TEST_F(SdlInputTest, KeysMapToKeyCodesAndRepeatsAreNotPresses) {
  struct Case {
    SDL_Keycode Sdl;
    engine::KeyCode Key;
  };
  // Android's back button arrives as SDLK_AC_BACK and is read as Escape, so two of the cases share
  // one key code.
  for (Case c : {Case{SDLK_a, engine::KeyCode::A}, Case{SDLK_z, engine::KeyCode::Z}, Case{SDLK_7, engine::KeyCode::Alpha7},
                 Case{SDLK_ESCAPE, engine::KeyCode::Escape}, Case{SDLK_AC_BACK, engine::KeyCode::Escape},
                 Case{SDLK_F12, engine::KeyCode::F12}, Case{SDLK_LEFT, engine::KeyCode::LeftArrow}}) {
    SCOPED_TRACE(SDL_GetKeyName(c.Sdl));
    Key(true, c.Sdl);
    runtime.RunFrames(1);
    EXPECT_TRUE(In().GetKeyDown(c.Key));
    // A repeat keeps the key held without counting as a new press.
    Key(true, c.Sdl, true);
    runtime.RunFrames(1);
    EXPECT_FALSE(In().GetKeyDown(c.Key));
    EXPECT_TRUE(In().GetKey(c.Key));
    // The release also leaves the key up for the next case, which matters for the two that share
    // Escape.
    Key(false, c.Sdl);
    runtime.RunFrames(1);
    EXPECT_TRUE(In().GetKeyUp(c.Key));
  }
}

TEST_F(SdlInputTest, LosingFocusOrMinimisingPausesGameTimeUntilBothAreBack) {
  std::vector<bool> heard;
  Sdl().SetPauseListener([&heard](bool paused) { heard.push_back(paused); });
  MouseButton(true, 5, 5);
  runtime.RunFrames(1);
  ASSERT_TRUE(In().GetMouseButton(0));

  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  runtime.RunFrames(1);
  // Read after the frame that handled the lost focus, so the ten frames that follow must not add
  // anything.
  const float pausedAt = engine::Time::GameTime();
  runtime.RunFrames(10);
  EXPECT_FLOAT_EQ(engine::Time::GameTime(), pausedAt);
  EXPECT_TRUE(Sdl().FocusPaused());
  EXPECT_FALSE(In().GetMouseButton(0));  // a release we would never see is assumed

  // Both events are handled in the same frame. Focus is back but the window is still minimised,
  // and either cause alone is enough to keep the pause.
  Window(SDL_WINDOWEVENT_MINIMIZED);
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  runtime.RunFrames(2);
  EXPECT_TRUE(Sdl().FocusPaused());  // still minimised
  Window(SDL_WINDOWEVENT_RESTORED);
  runtime.RunFrames(10);
  EXPECT_FALSE(Sdl().FocusPaused());
  EXPECT_GT(engine::Time::GameTime(), pausedAt);
  // The listener hears changes of the pause, not window events: four events give one true and one
  // false.
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(SdlInputTest, ClosingTheWindowAsksToQuit) {
  EXPECT_FALSE(runtime.QuitRequested());
  // Closing only raises a request, which can be read once a frame has handled the event.
  Window(SDL_WINDOWEVENT_CLOSE);
  runtime.RunFrames(1);
  EXPECT_TRUE(runtime.QuitRequested());
}

}  // namespace
}  // namespace test
