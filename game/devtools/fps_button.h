#pragma once
// FPSButton: the debug panel's switch for the frame-rate display. Off at first (OffIcon
// shown); each toggle flips it: on makes the display from its template the first time and
// shows it (the same one afterwards), off hides it. OnIcon shows exactly while on, OffIcon
// exactly while off.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class FPSButton final : public engine::Component {
 public:
  std::string FPSTemplate;
  engine::Ref<engine::GameObject> OnIcon;
  engine::Ref<engine::GameObject> OffIcon;

  void Start() override { ShowIcons(); }
  void ToggleValueChanged();
  bool IsAvailable() const { return _isAvailable; }
  engine::GameObject* Display() const { return display_.Get(); }

 private:
  void ShowIcons();

  engine::Ref<engine::GameObject> display_;
  bool _isAvailable = false;
};

}  // namespace game
