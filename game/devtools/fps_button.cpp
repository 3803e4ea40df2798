#include "game/devtools/fps_button.h"

#include "engine/runtime/scene_api.h"

namespace game {

void FPSButton::ToggleValueChanged() {
  _isAvailable = !_isAvailable;
  if (_isAvailable && !display_) {
    engine::GameObject* made = engine::Instantiate(FPSTemplate);
    // It stays up across scenes with the panel it was switched on from.
    if (made) made->DontDestroyOnLoad();
    display_ = made;
  }
  if (engine::GameObject* display = display_.Get()) display->SetActive(_isAvailable);
  ShowIcons();
}

void FPSButton::ShowIcons() {
  if (engine::GameObject* on = OnIcon.Get()) on->SetActive(_isAvailable);
  if (engine::GameObject* off = OffIcon.Get()) off->SetActive(!_isAvailable);
}

}  // namespace game
