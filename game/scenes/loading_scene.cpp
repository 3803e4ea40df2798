/*
 * Lays out the startup screen and wires it up: a camera, a controller, and a canvas whose view is
 * given the bar to draw and the controller to follow. Nothing advances here; progress is left to
 * those two components.
 */
#include "game/scenes/loading_scene.h"

#include "engine/render/camera.h"
#include "engine/runtime/scene_api.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/scenes/scene_build.h"
#include "game/scenes/start_look.h"
#include "game/scenes/ui_blocks.h"
#include "game/startup/loading_controller.h"
#include "game/startup/loading_screen_view.h"

namespace game {

void BuildLoadingScene() {
  SceneBuild build;

  engine::GameObject& cameraObject = engine::NewObject("Main Camera");
  // Same colour as the background panel, so the screen looks alike wherever the panel is not
  // drawn.
  cameraObject.AddComponent<engine::Camera>().ClearColor = StartLook::Backdrop;

  engine::GameObject& controllerObject = engine::NewObject("LoadingController");
  auto& controller = controllerObject.AddComponent<LoadingController>();

  engine::GameObject& screen = UiBlocks::AddCanvas("LoadingScreen", 0);
  UiBlocks::AddPanel("Background", screen, UiPlacement::Fill(), StartLook::Backdrop).RaycastTarget = false;
  // Matches the title on the game scene's loading curtain in place, size and wording, so the
  // change of scene shows no jump; alter both together.
  UiBlocks::AddLabel("Title", screen, UiPlacement::At({0.5f, 0.62f}, {900.0f, 240.0f}), "KORVEX",
                     StartLook::TitleSize, StartLook::Title);
  auto& trough = UiBlocks::AddPanel("LoadingBarTrough", screen, UiPlacement::At({0.5f, 0.3f}, {760.0f, 56.0f}),
                                    StartLook::BarTrough, 28.0f);
  // Fills the trough exactly; a radius of 28 is half its height of 56, which makes the ends round.
  auto& bar = UiBlocks::AddPanel("LoadingBar", trough.GetGameObject(), UiPlacement::Fill(), StartLook::BarFill, 28.0f);
  // Full at the start; the drawn part shrinks from the left edge towards the right as the
  // progress rises.
  bar.SetFill(engine::FillMethod::Horizontal, 1.0f, engine::FillOrigin::Right);
  UiBlocks::AddLabel("Hint", screen, UiPlacement::At({0.5f, 0.24f}, {760.0f, 80.0f}), "Loading...",
                     StartLook::TextSize, StartLook::Hint);

  auto& view = screen.AddComponent<LoadingScreenView>();
  view._loadingBar = &bar;
  view._controller = &controller;
}

}  // namespace game
