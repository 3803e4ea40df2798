#include "game/startup/developer_confirmation_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_graphic.h"
#include "game/startup/resolution_script.h"

namespace game {

void DeveloperConfirmationButton::Update() {
  const engine::UiGraphic* clicked = click_.Poll();
  if (!clicked || &clicked->GetGameObject() != &GetGameObject()) return;
  if (ResolutionScript* script = Target.Get()) script->SetDeveloperConfirmed();
}

}  // namespace game
