/*
 * Overwrites the local scale with the screen class's ratio, so repeated calls do not compound.
 */
#include "game/camera/aspect_ratio_scaler.h"

#include "engine/core/transform.h"
#include "game/camera/screen_class.h"

namespace game {

void AspectRatioScaler::Scale() {
  const ScreenClass screenClass = CurrentScreenClass();
  // Any class other than Normal or Tablet gets RATIO_TALL.
  const float f = screenClass == ScreenClass::Normal   ? RATIO_NORMAL
                  : screenClass == ScreenClass::Tablet ? RATIO_TABLETS
                                                       : RATIO_TALL;
  GetTransform().SetLocalScale(glm::vec3(f));
}

}  // namespace game
