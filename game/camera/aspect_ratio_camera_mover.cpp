/*
 * Looks up the current screen class and moves the game and menu cameras to that class's positions,
 * converted from board to world space.
 */
#include "game/camera/aspect_ratio_camera_mover.h"

#include "engine/core/transform.h"
#include "game/camera/board_space.h"
#include "game/camera/screen_class.h"

namespace game {
namespace {

void Place(const engine::Ref<engine::VirtualCamera>& camera, glm::vec3 boardPosition) {
  // A camera that is unset or gone is skipped, so the other one still moves.
  if (engine::VirtualCamera* v = camera.Get()) v->GetTransform().SetPosition(BoardSpace::ToWorld(boardPosition));
}

}  // namespace

void AspectRatioCameraMover::Move() {
  // There is no default: any other value would leave both cameras in place.
  switch (CurrentScreenClass()) {
    case ScreenClass::Normal:
      Place(GameCamera, RatioNormalGameCamPos);
      Place(MenuCamera, RatioNormalMenuCamPos);
      break;
    case ScreenClass::Tablet:
      Place(GameCamera, RatioTabletsGameCamPos);
      Place(MenuCamera, RatioTabletsMenuCamPos);
      break;
    case ScreenClass::Tall:
      Place(GameCamera, RatioTallGameCamPos);
      Place(MenuCamera, RatioTallMenuCamPos);
      break;
  }
}

}  // namespace game
