/*
 * Polls for a click each frame and hands one that landed on this component's own object to the
 * target script, which ends that script's start-up wait.
 */
#include "game/startup/developer_confirmation_button.h"

#include "engine/core/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui_graphic.h"
#include "game/startup/resolution_script.h"

namespace game {

void DeveloperConfirmationButton::Update() {
  const engine::UiGraphic* clicked = click_.Poll(engine::Runtime::Current().GetInput());
  if (!clicked || &clicked->GetGameObject() != &GetGameObject()) return;
  if (ResolutionScript* script = Target.Get()) script->SetDeveloperConfirmed();
}

}  // namespace game
