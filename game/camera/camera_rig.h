#pragma once
// CameraRig: the cameras of the game scene. The real camera follows whichever virtual camera
// is live (CameraBrain), gliding between them: the start menu's camera while the menu is up,
// the game camera during play (MenuView switches them), and, for developers, the board view.
//
// The game and menu cameras are placed over every board from the authored tables by screen
// class and board width (CameraOffset), centred over the merge row (Game/MenuCameraOffset)
// and checked against the real screen (ScreenFit), which frames the offer too for the game
// camera. The board view looks straight down at the whole board, centred over its slots and
// zoomed to its size (MultipleTargetCamera); it is live only while a developer turns it on.

#include <vector>

#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"
#include "engine/services/service_card.h"
#include "game/board/shapes_file.h"
#include "game/camera/cameras_file.h"

namespace engine {
class Transform;
}

namespace game {

class ScreenFit;

struct CameraRig {
  // Priorities: the live one of the menu and game cameras has MenuView's live priority (10);
  // the board view sits below both until it is turned on, and above both while it is.
  static constexpr int kBoardViewIdlePriority = -10;
  static constexpr int kBoardViewLivePriority = 100;

  engine::Ref<engine::Camera> Main;
  engine::Ref<engine::VirtualCamera> Game;
  engine::Ref<engine::VirtualCamera> Menu;
  engine::Ref<engine::VirtualCamera> BoardView;
  engine::Ref<ScreenFit> GameFit;
  engine::Ref<ScreenFit> MenuFit;

  // What each camera must keep clear of, placed as on the default canvas.
  struct KeepClear {
    std::vector<engine::CardRect> Game;
    std::vector<engine::CardRect> Menu;
  };

  // Makes every camera object of the scene (call inside the scene's build).
  static CameraRig Build(const CameraContent& content, const KeepClear& keepClear);
  // The offer the game camera places and frames.
  void FrameOffer(engine::Transform& restPoint, const CubeShapes::CellSpan& cells) const;

  // The board view on or off.
  static bool IsBoardViewOn();
  static void SetBoardView(bool on);
};

}  // namespace game
