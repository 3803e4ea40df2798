#include "engine/backend/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/backend/sdl/gl_frame_fences.h"
#include "engine/backend/sdl/gl_headers.h"
#include "engine/backend/sdl/gl_render_target.h"
#include "engine/backend/sdl/gl_renderer.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/core/app_settings.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

#if __has_include("engine/backend/sdl/ui_renderer.h")
#include "engine/backend/sdl/ui_renderer.h"
#define KORVEX_HAS_UI_RENDERER 1
#endif

namespace engine {
namespace {

// SDL's video state is process-wide: two platforms would fight over it.
bool gPlatformAlive = false;

KeyCode MapKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    // Android's back button arrives as AC_BACK; the game treats it as Escape.
    case SDLK_AC_BACK: return KeyCode::Escape;
    default: return KeyCode::None;
  }
}

int MapMouseButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Leak checking: the GL driver's libraries are unloaded when SDL closes video, and with them
// the globals through which the driver still reaches its memory, which LeakSanitizer then
// reports as leaked. Pinning every library loaded so far keeps those references visible.
void PinLoadedLibraries() {
#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

// A phone-shaped window that still fits on the desktop it opens on.
void FitToDisplay(int& width, int& height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  // Leave room for the title bar and a margin.
  const float fit = std::min({1.f, static_cast<float>(usable.w) * 0.95f / static_cast<float>(width),
                              static_cast<float>(usable.h - 48) * 0.95f / static_cast<float>(height)});
  if (fit < 1.f && fit > 0.f) {
    width = static_cast<int>(static_cast<float>(width) * fit);
    height = static_cast<int>(static_cast<float>(height) * fit);
  }
}

// Where the picture lands in the window, in window pixels counted from the bottom left.
struct PictureRect {
  int X = 0;
  int Y = 0;
  int Width = 1;
  int Height = 1;
};

// The target scaled as large as fits into the window with its aspect kept, centred.
PictureRect Letterbox(int windowWidth, int windowHeight, int targetWidth, int targetHeight) {
  if (windowWidth == targetWidth && windowHeight == targetHeight) return {0, 0, windowWidth, windowHeight};
  const double scale = std::min(static_cast<double>(windowWidth) / targetWidth,
                                static_cast<double>(windowHeight) / targetHeight);
  const int w = std::clamp(static_cast<int>(std::lround(targetWidth * scale)), 1, windowWidth);
  const int h = std::clamp(static_cast<int>(std::lround(targetHeight * scale)), 1, windowHeight);
  return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

}  // namespace

struct SdlPlatform::Impl {
  SdlPlatformSettings Settings;
  SDL_Window* Window = nullptr;
  SDL_GLContext Context = nullptr;
  std::optional<GlRenderTarget> Target;
  // The pictures of cameras that draw into textures; made before and let go after both
  // renderers that use them.
  std::optional<GlTextureTargets> TextureTargets;
  std::optional<GlRenderer> Renderer;
  // Offscreen only: a window is paced by its buffer swap.
  std::optional<GlFrameFences> Fences;
#ifdef KORVEX_HAS_UI_RENDERER
  std::unique_ptr<UiRenderer> Ui;
#endif
  // The resolution taken from Screen; until there is one the target follows the window.
  std::optional<Screen::Resolution> Asked;
  // The window's drawable when Asked was taken: once the window is resized the target keeps
  // the asked scale of it and follows the window's new shape, so no bars grow around it.
  int AskedForWidth = 1;
  int AskedForHeight = 1;
  // Window mode with MSAA and a target unlike the window: a multisampled buffer cannot be
  // scaled while it is resolved, so the frame is resolved into this one first.
  GLuint PresentFramebuffer = 0;
  GLuint PresentColor = 0;
  int PresentWidth = 0;
  int PresentHeight = 0;
  GLuint DrawFramebuffer = 0;  // the target's, as bound for the frame in progress
  float DisplayDpi = 0;        // of the display the window is on, in its pixels; 0: unknown
  int MaxTargetSide = 4096;    // the GL's largest renderbuffer
  int AppliedVSync = -1;
  int AppliedNeverSleep = -1;
  std::function<void(bool)> PauseListener;
  Runtime* Rendering = nullptr;  // the runtime of the Render call in progress, for the hooks
  std::vector<std::pair<SDL_FingerID, int>> Fingers;  // SDL's finger ids -> small reusable ones
  Uint64 LastFrameCounter = 0;
  bool Quit = false;
  bool FocusLost = false;
  bool Minimized = false;
  bool Paused = false;
  bool TargetFailed = false;

  ~Impl() {
    // GL objects go while their context still exists.
    if (Context) SDL_GL_MakeCurrent(Window, Context);
#ifdef KORVEX_HAS_UI_RENDERER
    Ui.reset();
#endif
    Renderer.reset();
    TextureTargets.reset();
    Target.reset();
    Fences.reset();
    ReleasePresentBuffer();
    if (Context) SDL_GL_DeleteContext(Context);
    if (Window) SDL_DestroyWindow(Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Screen::SetBackendApplies(false);
    gPlatformAlive = false;
  }

  bool Offscreen() const { return Settings.Display == SdlDisplay::Offscreen; }

  // The window's picture in pixels: its drawable, or offscreen the picture size asked for.
  void DrawableSize(int& w, int& h) const {
    if (Offscreen()) {
      w = Settings.Width;
      h = Settings.Height;
      return;
    }
    SDL_GL_GetDrawableSize(Window, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
  }

  void TargetSize(int& w, int& h) const {
    DrawableSize(w, h);
    if (!Asked) return;
    if (w == AskedForWidth && h == AskedForHeight) {
      w = Asked->Width;
      h = Asked->Height;
      return;
    }
    // One scale for both sides (the asked width's share of the window then): the game asks a
    // smaller copy of the screen, which a resized window should still get.
    const double scale = static_cast<double>(Asked->Width) / AskedForWidth;
    w = std::clamp(static_cast<int>(std::lround(w * scale)), 1, MaxTargetSide);
    h = std::clamp(static_cast<int>(std::lround(h * scale)), 1, MaxTargetSide);
  }

  PictureRect Shown() const {
    int ww = 1, wh = 1, tw = 1, th = 1;
    DrawableSize(ww, wh);
    TargetSize(tw, th);
    return Letterbox(ww, wh, tw, th);
  }

  // Window pixels to target pixels, both counted from the bottom left. A point on a black bar
  // lands outside the target, where nothing is hit.
  glm::vec2 WindowPixelToTarget(glm::vec2 p) const {
    int tw = 1, th = 1;
    TargetSize(tw, th);
    const PictureRect r = Shown();
    const float sx = static_cast<float>(tw) / static_cast<float>(r.Width);
    const float sy = static_cast<float>(th) / static_cast<float>(r.Height);
    return {(p.x - static_cast<float>(r.X)) * sx, (p.y - static_cast<float>(r.Y)) * sy};
  }

  // Takes a resolution Screen was asked for and tells Screen the size this frame renders at.
  void UpdateTarget() {
    if (std::optional<Screen::Resolution> asked = Screen::TakeRequestedResolution()) {
      // More than the GL can hold would draw nothing at all; the largest it can still does.
      asked->Width = std::min(asked->Width, MaxTargetSide);
      asked->Height = std::min(asked->Height, MaxTargetSide);
      Asked = asked;
      DrawableSize(AskedForWidth, AskedForHeight);
    }
    int tw = 1, th = 1;
    TargetSize(tw, th);
    Screen::ReportSize(tw, th);
    // In target pixels, which is what game code measures distances in.
    Screen::ReportDpi(DisplayDpi * static_cast<float>(tw) / static_cast<float>(Shown().Width));
  }

  void ReadDisplayDpi() {
    DisplayDpi = 0;
    if (Offscreen()) return;
    const int display = SDL_GetWindowDisplayIndex(Window);
    float dpi = 0;
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0) DisplayDpi = std::max(dpi, 0.f);
  }

  // Window points (origin top-left) to target pixels (origin bottom-left), at the point's
  // centre. Offscreen there is no real window: events count in the picture's pixels.
  glm::vec2 ToScreen(int x, int y) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    DrawableSize(dw, dh);
    if (Offscreen()) {
      ww = dw;
      wh = dh;
    } else {
      SDL_GetWindowSize(Window, &ww, &wh);
    }
    const float sx = static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
    const float sy = static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
    return WindowPixelToTarget({(static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(wh - y) - 0.5f) * sy});
  }

  // SDL gives fingers as fractions of the window, from its top left.
  glm::vec2 FingerToScreen(float x, float y) const {
    int dw = 1, dh = 1;
    DrawableSize(dw, dh);
    return WindowPixelToTarget({x * static_cast<float>(dw), (1.f - y) * static_cast<float>(dh)});
  }

  int FingerIndex(SDL_FingerID finger, bool assign) {
    for (const auto& [sdlId, id] : Fingers)
      if (sdlId == finger) return id;
    if (!assign) return -1;
    // The lowest id not in use, as phones number their fingers.
    int id = 0;
    while (std::any_of(Fingers.begin(), Fingers.end(), [id](const auto& f) { return f.second == id; })) ++id;
    Fingers.emplace_back(finger, id);
    return id;
  }

  void ReleaseFinger(SDL_FingerID finger) {
    std::erase_if(Fingers, [finger](const auto& f) { return f.first == finger; });
  }

  void UpdatePause(Runtime& runtime) {
    const bool paused = FocusLost || Minimized;
    if (paused == Paused) return;
    Paused = paused;
    runtime.GetClock().SetPaused(paused);
    // Releases that happen while we are away never reach us.
    if (paused) runtime.GetInput().ReleaseAll();
    Fingers.clear();
    if (PauseListener) PauseListener(paused);
  }

  void OnWindowEvent(const SDL_WindowEvent& e, Runtime& runtime) {
    switch (e.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST: FocusLost = true; break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: FocusLost = false; break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN: Minimized = true; break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SHOWN: Minimized = false; break;
      case SDL_WINDOWEVENT_CLOSE: Quit = true; break;
      case SDL_WINDOWEVENT_DISPLAY_CHANGED: ReadDisplayDpi(); break;
      default: break;  // sizes are read from the drawable at every frame
    }
    UpdatePause(runtime);
  }

  void OnEvent(const SDL_Event& e, Runtime& runtime) {
    Input& input = runtime.GetInput();
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING: Quit = true; break;
      case SDL_APP_WILLENTERBACKGROUND: Minimized = true; UpdatePause(runtime); break;
      case SDL_APP_DIDENTERFOREGROUND: Minimized = false; UpdatePause(runtime); break;
      case SDL_WINDOWEVENT: OnWindowEvent(e.window, runtime); break;
      case SDL_MOUSEMOTION:
        // A touch screen also makes SDL pretend to be a mouse; the touches come on their own.
        if (e.motion.which != SDL_TOUCH_MOUSEID) input.InjectMouseMove(ToScreen(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const int button = MapMouseButton(e.button.button);
        if (e.button.which == SDL_TOUCH_MOUSEID || button < 0) break;
        input.InjectMouseMove(ToScreen(e.button.x, e.button.y));
        input.InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_FINGERDOWN: {
        const int id = FingerIndex(e.tfinger.fingerId, true);
        input.InjectTouch(id, TouchPhase::Began, FingerToScreen(e.tfinger.x, e.tfinger.y));
        break;
      }
      case SDL_FINGERMOTION: {
        const int id = FingerIndex(e.tfinger.fingerId, false);
        if (id >= 0) input.InjectTouch(id, TouchPhase::Moved, FingerToScreen(e.tfinger.x, e.tfinger.y));
        break;
      }
      case SDL_FINGERUP: {
        const int id = FingerIndex(e.tfinger.fingerId, false);
        if (id >= 0) input.InjectTouch(id, TouchPhase::Ended, FingerToScreen(e.tfinger.x, e.tfinger.y));
        ReleaseFinger(e.tfinger.fingerId);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;  // held keys are state, not a stream of presses
        const KeyCode key = MapKey(e.key.keysym.sym);
        if (key != KeyCode::None) input.InjectKey(key, e.type == SDL_KEYDOWN);
        break;
      }
      default: break;
    }
  }

  // Sleeps off what is left of this frame's share of a second at the target frame rate. With
  // vertical sync on, the display paces the frames and the target frame rate is not used.
  void LimitFrameRate() {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 now = SDL_GetPerformanceCounter();
    const int framesPerSecond = AppSettings::TargetFrameRate();
    if (AppSettings::VSyncCount() == 0 && framesPerSecond > 0 && LastFrameCounter != 0) {
      const Uint64 budget = frequency / static_cast<Uint64>(framesPerSecond);
      const Uint64 spent = now - LastFrameCounter;
      if (spent < budget) {
        const auto ms = static_cast<Uint32>((budget - spent) * 1000 / frequency);
        if (ms > 0) SDL_Delay(ms);
        now = SDL_GetPerformanceCounter();
      }
    }
    LastFrameCounter = now;
  }

  static void ApplySwapInterval(int vsyncCount) {
    // Adaptive vsync first (a late frame tears instead of halving the rate), then plain.
    if (vsyncCount == 1 && SDL_GL_SetSwapInterval(-1) == 0) return;
    if (SDL_GL_SetSwapInterval(vsyncCount) != 0 && vsyncCount > 1) SDL_GL_SetSwapInterval(1);
  }

  // Applies what changed in AppSettings since the last frame.
  void ApplyAppSettings() {
    // SDL keeps the screen awake by default; the system's own setting needs it let go.
    const int neverSleep = AppSettings::SleepTimeout() == SleepTimeout::NeverSleep ? 1 : 0;
    if (neverSleep != AppliedNeverSleep) {
      if (neverSleep) SDL_DisableScreenSaver();
      else SDL_EnableScreenSaver();
      AppliedNeverSleep = neverSleep;
    }
    if (Offscreen()) return;
    const int vsync = AppSettings::VSyncCount();
    if (vsync != AppliedVSync) {
      ApplySwapInterval(vsync);
      AppliedVSync = vsync;
    }
  }

  void ReleasePresentBuffer() {
    if (PresentFramebuffer) glDeleteFramebuffers(1, &PresentFramebuffer);
    if (PresentColor) glDeleteRenderbuffers(1, &PresentColor);
    PresentFramebuffer = PresentColor = 0;
    PresentWidth = PresentHeight = 0;
  }

  bool EnsurePresentBuffer(int width, int height) {
    if (PresentFramebuffer && PresentWidth == width && PresentHeight == height) return true;
    ReleasePresentBuffer();
    glGenRenderbuffers(1, &PresentColor);
    glBindRenderbuffer(GL_RENDERBUFFER, PresentColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &PresentFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, PresentFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, PresentColor);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
      ReleasePresentBuffer();
      return false;
    }
    PresentWidth = width;
    PresentHeight = height;
    return true;
  }

  // Fills the window from the target: a straight copy at the same size, else scaled with its
  // aspect kept and the rest of the window black.
  void Present() {
    int ww = 1, wh = 1, tw = 1, th = 1;
    DrawableSize(ww, wh);
    TargetSize(tw, th);
    if (tw == ww && th == wh) {
      Target->BlitToWindow();
      return;
    }
    GLuint source = DrawFramebuffer;
    if (Target->Samples() > 1) {
      if (!EnsurePresentBuffer(tw, th)) return;
      glBindFramebuffer(GL_READ_FRAMEBUFFER, DrawFramebuffer);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, PresentFramebuffer);
      glBlitFramebuffer(0, 0, tw, th, 0, 0, tw, th, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      source = PresentFramebuffer;
    }
    const PictureRect r = Letterbox(ww, wh, tw, th);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, ww, wh);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBlitFramebuffer(0, 0, tw, th, r.X, r.Y, r.X + r.Width, r.Y + r.Height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
};

SdlPlatform::SdlPlatform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlPlatform::~SdlPlatform() = default;

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformSettings& settings, std::string& error) {
  if (gPlatformAlive) {
    error = "an SDL platform is already running";
    return nullptr;
  }
  const bool offscreen = settings.Display == SdlDisplay::Offscreen;
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  if (offscreen)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  else
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);

  const bool displayNamed = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  const std::string noDisplay = fmt::format("no display to open a window on{}; run with --offscreen or --headless",
                                            displayNamed ? "" : " (DISPLAY and WAYLAND_DISPLAY are not set)");
#if defined(__linux__) && !defined(__ANDROID__)
  // Without either variable no desktop can be reached, and probing for one only makes the
  // window systems' libraries print their own complaints.
  if (!offscreen && !displayNamed) {
    error = noDisplay;
    return nullptr;
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = offscreen || displayNamed ? fmt::format("cannot start SDL video: {}", SDL_GetError()) : noDisplay;
    return nullptr;
  }
  gPlatformAlive = true;
  // Claimed before anything can fail: the Impl's destructor gives the claim back.
  Screen::SetBackendApplies(true);
  auto impl = std::make_unique<Impl>();
  impl->Settings = settings;
  impl->Settings.Width = std::max(settings.Width, 1);
  impl->Settings.Height = std::max(settings.Height, 1);

  // Without a display SDL falls back to drivers that draw nowhere; a window there is no window.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!offscreen && (driver == "offscreen" || driver == "dummy")) {
    error = noDisplay;
    return nullptr;
  }

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The frame is drawn into our own buffers; the window's needs neither depth nor samples.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

  int width = impl->Settings.Width;
  int height = impl->Settings.Height;
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (offscreen) {
    // Nothing is ever shown; the real picture lives in the render target.
    width = height = 16;
  } else {
    flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    FitToDisplay(width, height);
  }
  impl->Window = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  flags);
  if (!impl->Window) {
    error = fmt::format("cannot open a window: {}", SDL_GetError());
    return nullptr;
  }
  if (!offscreen) SDL_SetWindowMinimumSize(impl->Window, 180, 320);
  impl->Context = SDL_GL_CreateContext(impl->Window);
  if (!impl->Context) {
    error = fmt::format("no OpenGL ES 3.0 context: {}", SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->Window, impl->Context);
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
    error = fmt::format("the GL context is \"{}\", not OpenGL ES 3", version ? version : "unknown");
    return nullptr;
  }
  if (!offscreen) {
    AppSettings::SetVSyncCount(settings.VSync ? 1 : 0);
    AppSettings::SetTargetFrameRate(settings.TargetFrameRate);
  }
  impl->ApplyAppSettings();
  impl->ReadDisplayDpi();
  GLint maxRenderbuffer = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
  if (maxRenderbuffer > 0) impl->MaxTargetSide = maxRenderbuffer;
  PinLoadedLibraries();
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    Log::Warning("PNG support of SDL2_image did not start ({}); screenshots may fail", IMG_GetError());

  impl->TextureTargets.emplace();
  impl->Renderer.emplace();
  if (!impl->Renderer->Init(error)) return nullptr;
  impl->Renderer->SetTextureTargets(&*impl->TextureTargets);
  impl->Target.emplace();
  impl->Fences.emplace();
#ifdef KORVEX_HAS_UI_RENDERER
  impl->Ui = std::make_unique<UiRenderer>();
  if (!impl->Ui->Init(settings.AssetDir)) Log::Warning("the UI renderer did not start; UI will not be drawn");
  impl->Ui->SetTextureTargets(&*impl->TextureTargets);
  Impl* self = impl.get();
  impl->Renderer->SetAfterOpaque([self](const CameraView& view) {
    if (!self->Ui || !self->Rendering) return;
    self->Ui->RenderWorldText(*self->Rendering, view.View, view.Projection, view.PixelWidth, view.PixelHeight,
                              view.CullingMask);
  });
#endif
  // The first scene reads the screen size while it loads, before any frame.
  impl->UpdateTarget();
  return std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(impl)));
}

void SdlPlatform::PollEvents(Runtime& runtime) {
  // Positions convert into the size this frame renders at.
  impl_->UpdateTarget();
  SDL_Event e;
  while (SDL_PollEvent(&e)) impl_->OnEvent(e, runtime);
}

void SdlPlatform::Render(Runtime& runtime) {
  Impl& s = *impl_;
  s.ApplyAppSettings();
  if (!s.Offscreen() && s.Minimized) {
    // Nothing to show; do not spin the CPU while the player is elsewhere.
    SDL_Delay(16);
    return;
  }
  // A resolution asked for during this frame's updates is drawn at already.
  s.UpdateTarget();
  int width = 0, height = 0;
  s.TargetSize(width, height);
  std::string error;
  if (!s.Target->Ensure(width, height, s.Settings.Msaa, error)) {
    if (!s.TargetFailed) Log::Error("cannot render: {}", error);
    s.TargetFailed = true;
    return;
  }
  s.Target->BindForDrawing();
  GLint drawFramebuffer = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
  s.DrawFramebuffer = static_cast<GLuint>(drawFramebuffer);
  s.Rendering = &runtime;
  s.TextureTargets->BeginFrame();
  s.Renderer->RenderScene(width, height);
#ifdef KORVEX_HAS_UI_RENDERER
  if (s.Ui) s.Ui->Render(runtime, width, height);
#endif
  s.Rendering = nullptr;
  if (s.Offscreen()) {
    s.Fences->EndFrame();
    return;
  }
  s.Present();
  SDL_GL_SwapWindow(s.Window);
  s.LimitFrameRate();
}

bool SdlPlatform::QuitRequested() const { return impl_->Quit; }

bool SdlPlatform::FixedStep() const { return impl_->Offscreen(); }

int SdlPlatform::TargetWidth() const {
  int w = 0, h = 0;
  impl_->TargetSize(w, h);
  return w;
}

int SdlPlatform::TargetHeight() const {
  int w = 0, h = 0;
  impl_->TargetSize(w, h);
  return h;
}

void SdlPlatform::SetTargetSize(int width, int height) {
  if (impl_->Offscreen()) {
    impl_->Settings.Width = std::max(width, 1);
    impl_->Settings.Height = std::max(height, 1);
    impl_->Asked.reset();
    Screen::ReportSize(impl_->Settings.Width, impl_->Settings.Height);
  } else {
    ResizeWindow(width, height);
  }
}

void SdlPlatform::ResizeWindow(int width, int height) {
  if (impl_->Offscreen()) {
    impl_->Settings.Width = std::max(width, 1);
    impl_->Settings.Height = std::max(height, 1);
  } else {
    SDL_SetWindowSize(impl_->Window, width, height);
  }
  impl_->UpdateTarget();
}

std::vector<uint8_t> SdlPlatform::ReadPixels() { return impl_->Target->ReadPixels(); }

std::string SdlPlatform::SaveScreenshot(const std::string& path) { return engine::SaveScreenshot(*impl_->Target, path); }

const RenderStats& SdlPlatform::LastFrameStats() const { return impl_->Renderer->Stats(); }

void SdlPlatform::WaitForGpu() {
  glFinish();
  impl_->Fences->WaitAll();  // all passed already; this only lets them go
}

void SdlPlatform::SetVSync(bool on) {
  AppSettings::SetVSyncCount(on ? 1 : 0);
  impl_->ApplyAppSettings();
}

void SdlPlatform::SetTargetFrameRate(int framesPerSecond) { AppSettings::SetTargetFrameRate(framesPerSecond); }

void SdlPlatform::SetPauseListener(std::function<void(bool)> listener) { impl_->PauseListener = std::move(listener); }

bool SdlPlatform::FocusPaused() const { return impl_->Paused; }

void SdlPlatform::RequestQuit() { impl_->Quit = true; }

}  // namespace engine
