/*
 * Sorts the screen's aspect ratio into one of three classes; the class is worked out again on each
 * call, as nothing here is stored.
 */
#include "game/camera/screen_class.h"

namespace game {

ScreenClass ClassOf(AspectRatio ratio) {
  switch (ratio) {
    case AspectRatio::RATIO_9_16:
    case AspectRatio::RATIO_3_5:
    case AspectRatio::RATIO_5_8: return ScreenClass::Normal;
    case AspectRatio::RATIO_3_4:
    case AspectRatio::RATIO_2_3:
    case AspectRatio::RATIO_IPADPRO11: return ScreenClass::Tablet;
    default: return ScreenClass::Tall;
  }
}

ScreenClass CurrentScreenClass() { return ClassOf(KorvexPlatformUtils::GetAspectRatio()); }

const char* ScreenClassName(ScreenClass screenClass) {
  switch (screenClass) {
    case ScreenClass::Normal: return "normal";
    case ScreenClass::Tablet: return "tablet";
    case ScreenClass::Tall: return "tall";
  }
  // Only a value outside the enum gets here; it reads as tall, matching ClassOf's default.
  return "tall";
}

}  // namespace game
