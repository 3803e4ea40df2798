#include "game/dialogs/base_dialog.h"

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/runtime/scene_api.h"

namespace game {

void BaseDialog::Show() {
  engine::GameObject& object = GetGameObject();
  object.SetActive(true);
  // Drawn above whatever else the canvas holds.
  object.GetTransform().SetSiblingIndex(SIZE_MAX);
}

void BaseDialog::Hide(bool /*immediate*/) { engine::Destroy(GetGameObject()); }

}  // namespace game
