#pragma once
// UnitsCounter: a label for a unit count; it finds its own text label when it is made and
// leaves what to show to whoever holds it.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_text.h"

namespace game {

class UnitsCounter final : public engine::Component {
 public:
  engine::Ref<engine::UiText> CountText;

  void Awake() override;
};

}  // namespace game
