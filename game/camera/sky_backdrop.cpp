/*
 * Hands both colours to the main camera on enable, and does nothing when there is none.
 */
#include "game/camera/sky_backdrop.h"

#include "engine/render/camera.h"

namespace game {

void SkyBackdrop::OnEnable() {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  camera->UseBackgroundGradient = true;
  camera->ClearColor = Top;
  camera->BackgroundBottomColor = Bottom;
}

}  // namespace game
