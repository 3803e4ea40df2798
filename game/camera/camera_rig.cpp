/*
 * Builds the scene's camera objects from the authored content and later passes them the offer and
 * the board view switch. Build makes the real camera with its brain, then the game and menu
 * cameras through one shared template, then the board view. The board view is afterwards looked up
 * by name among the virtual cameras, so its static switches need no CameraRig at hand.
 */
#include "game/camera/camera_rig.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/runtime/scene_api.h"
#include "engine/render/camera_brain.h"
#include "game/camera/camera_offset.h"
#include "game/camera/game_camera_offset.h"
#include "game/camera/menu_camera_offset.h"
#include "game/camera/multiple_target_camera.h"
#include "game/camera/screen_fit.h"

namespace game {
namespace {

// Creation and lookup share this constant; if they differed, the switches would not find the view.
constexpr const char* kBoardViewName = "BoardViewCamera";

// A virtual camera placed from its tables, with the component that centres it over the
// merge row, then its check against the screen: added in the order they act on a load.
template <class RowOffset>
ScreenFit& AddPlacedCamera(const char* name, const CameraTables& tables, std::vector<engine::CardRect> keepClear,
                           int priority) {
  engine::GameObject& object = engine::NewObject(name);
  object.GetTransform().SetEulerAngles({tables.Pitch, 0.0f, 0.0f});
  // Added ahead of the offsets, whose Awake looks for a VirtualCamera on the same object.
  auto& camera = object.AddComponent<engine::VirtualCamera>();
  camera.FieldOfView = tables.FieldOfView;
  camera.Priority = priority;
  // CameraOffset writes the whole position and RowOffset then replaces only x. In the other order
  // the board's centre would overwrite the row's.
  auto& offset = object.AddComponent<CameraOffset>();
  offset.RatiosNormal = tables.RatiosNormal;
  offset.RatiosTablet = tables.RatiosTablet;
  offset.RatiosTall = tables.RatiosTall;
  object.AddComponent<RowOffset>();
  auto& fit = object.AddComponent<ScreenFit>();
  fit.KeepClear = std::move(keepClear);
  return fit;
}

engine::VirtualCamera& AddBoardView(const BoardViewContent& content) {
  engine::GameObject& object = engine::NewObject(kBoardViewName);
  // Straight down, the far end of the board at the top of the screen.
  object.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  auto& camera = object.AddComponent<engine::VirtualCamera>();
  camera.Priority = CameraRig::kBoardViewIdlePriority;
  camera.FieldOfView = content.MinZoom;
  auto& framing = object.AddComponent<MultipleTargetCamera>();
  framing.Offset = content.Offset;
  framing.SmoothTime = content.SmoothTime;
  framing.MinZoom = content.MinZoom;
  framing.MaxZoom = content.MaxZoom;
  framing.ZoomLimit = content.ZoomLimit;
  return camera;
}

// Null when no board view has been built: IsBoardViewOn then answers false and SetBoardView does
// nothing.
engine::VirtualCamera* FindBoardView() {
  for (engine::VirtualCamera* camera : engine::VirtualCamera::All())
    if (camera->GetGameObject().Name() == kBoardViewName) return camera;
  return nullptr;
}

}  // namespace

CameraRig CameraRig::Build(const CameraContent& content, const KeepClear& keepClear) {
  CameraRig rig;
  engine::GameObject& main = engine::NewObject("Main Camera");
  rig.Main = &main.AddComponent<engine::Camera>();
  main.AddComponent<engine::CameraBrain>();
  // The menu is up first: every level load shows it.
  ScreenFit& game = AddPlacedCamera<GameCameraOffset>("GameCamera", content.Game, keepClear.Game, 0);
  ScreenFit& menu = AddPlacedCamera<MenuCameraOffset>("MenuCamera", content.Menu, keepClear.Menu, 10);
  rig.GameFit = &game;
  rig.MenuFit = &menu;
  // AddPlacedCamera hands back only the fit, so the virtual cameras are fetched from the fits'
  // objects.
  rig.Game = game.GetGameObject().GetComponent<engine::VirtualCamera>();
  rig.Menu = menu.GetGameObject().GetComponent<engine::VirtualCamera>();
  rig.BoardView = &AddBoardView(content.BoardView);
  return rig;
}

// The fit is given the transform itself rather than a copy of its position. Nothing happens once
// the game camera's fit is gone.
void CameraRig::FrameOffer(engine::Transform& restPoint, const CubeShapes::CellSpan& cells) const {
  if (ScreenFit* fit = GameFit.Get()) {
    fit->RestPoint = &restPoint;
    fit->OfferCells = cells;
  }
}

// The priority is the only record of the state; there is no separate flag to keep in step.
bool CameraRig::IsBoardViewOn() {
  const engine::VirtualCamera* view = FindBoardView();
  return view && view->Priority == kBoardViewLivePriority;
}

void CameraRig::SetBoardView(bool on) {
  if (engine::VirtualCamera* view = FindBoardView()) view->Priority = on ? kBoardViewLivePriority : kBoardViewIdlePriority;
}

}  // namespace game
