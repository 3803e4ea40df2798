/*
 * Sets the bar's fill to one minus the progress each frame: progress 0.25 leaves 0.75 filled.
 */
#include "game/startup/loading_screen_view.h"

#include "engine/ui/ui_image.h"
#include "game/startup/loading_controller.h"

namespace game {

void LoadingScreenView::Update() {
  engine::UiImage* bar = _loadingBar.Get();
  const LoadingController* controller = _controller.Get();
  if (bar && controller) bar->FillAmount = 1.0f - controller->LoadingProgress();
}

}  // namespace game
