#pragma once
// TimeScaleCheat: the debug panel's game-speed button: each press takes the next speed of the
// round 1, 2, 4, 0.5 and its label says which ("Time x2").

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_text.h"

namespace game {

class TimeScaleCheat final : public engine::Component {
 public:
  engine::Ref<engine::UiText> Label;

  void OnEnable() override { Refresh(); }
  void OnClicked();

 private:
  void Refresh();
};

}  // namespace game
