#pragma once
// KorvexPlatformUtils: which kind of device the game runs on, and the screen's aspect-ratio
// class. The platform comes from the engine's input (a test or a bot may pretend to be a
// phone); the screen size from Screen.
//
// Desktop builds count as Windows, except on macOS where they count as Mac: a Linux desktop
// is played with the mouse exactly like the Windows one. There is no editor, so
// IsEditorPlatform is always false.

#include <cstdint>

#include "engine/input/platform_identity.h"

namespace game {

// The screen classes the camera fitting distinguishes, by height / width. It lives here with
// GetAspectRatio, the one place that sorts a screen into a class.
enum class AspectRatio : int32_t {
  RATIO_9_16 = 0,
  RATIO_3_5 = 1,
  RATIO_3_4 = 2,
  RATIO_2_3 = 3,
  RATIO_5_8 = 4,
  RATIO_2_2 = 5,  // also every screen that matches no other class
  RATIO_19x5_9 = 6,
  RATIO_IPADPRO11 = 7,
  RATIO_20_9 = 8,
};

class KorvexPlatformUtils {
 public:
  static constexpr float EPSILON = 0.03f;

  static bool isAndroid();
  static bool isApple();
  static bool isWindows();
  static bool isMac();
  static bool IsEditorPlatform();
  static bool isDesktopPlatform();

  // Screen height / width against the reference ratios, in order; the first within EPSILON
  // (strictly) wins, RATIO_2_2 when none does.
  static AspectRatio GetAspectRatio();
  static AspectRatio GetAspectRatio(int width, int height);

 private:
  static engine::PlatformKind Platform();
};

}  // namespace game
