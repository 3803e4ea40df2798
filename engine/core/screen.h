#pragma once
// Screen: the resolution the game renders at, and the seam through which game code asks for
// another one. On a phone that is the display's own resolution; on the desktop it is the size
// of the render target, which the backend scales up to fill the window; headless and offscreen
// runs report the target size they were started with.
//
// Asking is not getting: SetResolution only records the request. A backend that renders for
// real claims the requests (SetBackendApplies), takes each one when it can and reports the size
// it then renders at, so a caller sees the change a frame or more later, or never (a display
// that refuses it). Without such a backend (headless) the target is virtual and takes a
// request at once.

#include <optional>

namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  struct Resolution {
    int Width = 0;
    int Height = 0;
    bool FullScreen = true;
    bool operator==(const Resolution&) const = default;
  };

  // [SECTION] what game code reads and asks
  static int Width();
  static int Height();
  // Dots per inch of the display; 0 when the platform does not know.
  static float Dpi();
  static void SetResolution(int width, int height, bool fullScreen = true);

  // [SECTION] the backend's side
  static void SetBackendApplies(bool applies);
  static bool BackendApplies();
  // The latest request not yet taken, which is then forgotten.
  static std::optional<Resolution> TakeRequestedResolution();
  // The size the backend renders at from now on.
  static void ReportSize(int width, int height);
  static void ReportDpi(float dpi);

  // Back to the default portrait size, no request, no backend: what a fresh run starts from.
  static void Reset();
};

}  // namespace engine
