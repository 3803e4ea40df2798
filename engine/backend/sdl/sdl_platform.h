#pragma once
// SdlPlatform: the real backend. Opens a window (portrait, resizable, HiDPI-aware) or renders
// offscreen through SDL's offscreen driver over EGL, with an OpenGL ES 3.0 context either way.
// Each frame it queues the OS's mouse, finger and key events into the engine's Input, pauses
// game time (and, through the pause listener, audio) while the window is unfocused or
// minimised, and draws the 3D scene and then the UI into a render target of exactly the
// target size, from which the window is filled and screenshots are read. A window is paced by
// its buffer swap; offscreen, where nothing is swapped, each frame ends with a fence and the
// GL is never more than two frames behind (GlFrameFences), so memory stays flat however long
// a run goes.
//
// The target size is the window's drawable (offscreen: the picture size it was made with)
// until game code asks engine::Screen for a resolution; from then on it is the size asked for,
// scaled up (or down) to fill the window with its aspect kept and black bars where it does not
// fit. Input positions are converted into target pixels, so what the game hit-tests is what it
// drew. Asking for full screen changes nothing on the desktop: the window stays as the player
// left it. Window mode also applies AppSettings' vertical sync and frame rate each frame, and
// either mode its sleep timeout (the screen saver).
//
// One SdlPlatform at a time (SDL's video state is process-wide). SDL stays out of this header.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/platform.h"
#include "engine/render/render_stats.h"

namespace engine {

enum class SdlDisplay {
  Window,     // a window on the desktop; real time
  Offscreen,  // no window; fixed steps, for screenshots and pixel tests
};

struct SdlPlatformSettings {
  SdlDisplay Display = SdlDisplay::Window;
  // Window: its size in screen points (the pixels follow the display's scale). Offscreen: the
  // size of the picture in pixels.
  int Width = 540;
  int Height = 960;
  std::string Title = "Korvex";
  // Starting values of AppSettings' VSyncCount (1 or 0) and TargetFrameRate, written there by
  // Create; from then on AppSettings is what the window follows.
  bool VSync = true;
  // Frames per second the window aims at when vsync is off (0: as fast as the machine allows).
  int TargetFrameRate = 60;
  // Samples per pixel for edge smoothing (1 turns it off).
  int Msaa = 4;
  // Where the UI finds its fonts: the build's assets unless told otherwise.
  std::string AssetDir = KORVEX_DEFAULT_ASSET_DIR;
};

class SdlPlatform final : public Platform {
 public:
  // Empty, with one line in error saying why, when no display or no GLES 3 context is there.
  static std::unique_ptr<SdlPlatform> Create(const SdlPlatformSettings& settings, std::string& error);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  void PollEvents(Runtime& runtime) override;
  void Render(Runtime& runtime) override;
  bool QuitRequested() const override;
  bool FixedStep() const override;

  // [SECTION] the picture
  // The size frames render at now: a resolution taken from Screen, else the window's.
  int TargetWidth() const;
  int TargetHeight() const;
  // Offscreen: the next frames render at this size, dropping any resolution Screen asked for.
  // Window: resizes the window, as ResizeWindow does.
  void SetTargetSize(int width, int height);
  // As the player resizes a window (in points; offscreen, the picture size stands for the
  // window's): a resolution asked for keeps its scale of the window and takes its new shape.
  void ResizeWindow(int width, int height);
  // The last frame drawn, RGBA bytes, top row first (TargetWidth x TargetHeight of that frame).
  std::vector<uint8_t> ReadPixels();
  // Writes the last frame as a PNG; empty on success, else why not.
  std::string SaveScreenshot(const std::string& path);
  const RenderStats& LastFrameStats() const;
  // Blocks until the GPU has finished the frames asked for, so that a benchmark times the
  // drawing and not just the queueing of it.
  void WaitForGpu();

  // [SECTION] settings and hooks
  // Shorthands for AppSettings::SetVSyncCount(on ? 1 : 0) and SetTargetFrameRate.
  void SetVSync(bool on);
  void SetTargetFrameRate(int framesPerSecond);
  // Called with true when the game loses focus or is minimised, false when it is back; game
  // time is paused by the platform itself, this is for what it does not own (audio).
  void SetPauseListener(std::function<void(bool paused)> listener);
  bool FocusPaused() const;
  void RequestQuit();

 private:
  struct Impl;
  explicit SdlPlatform(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
