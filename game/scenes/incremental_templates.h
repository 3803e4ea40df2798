#pragma once
// IncrementalTemplates: the start menu's upgrade panel — the power and the money button side
// by side in a strip just above PLAY, between it and the board. Each button is a KorvexButton
// whose press buys (IncrementalButton): its caption, "LEVEL n", and either the coin price or
// the advert's offer, over a background the button colours itself, with a breathing glow
// behind it.

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/game_object.h"

namespace game {

class IncrementalPanel;

class IncrementalTemplates {
 public:
  IncrementalTemplates() = delete;

  static constexpr const char* kPanelName = "IncrementalPanel";
  static constexpr const char* kPowerButtonName = "PowerUpgradeButton";
  static constexpr const char* kMoneyButtonName = "MoneyUpgradeButton";
  // Reference units. The strip stands this far above the centre of the control below it.
  static constexpr glm::vec2 kButtonSize{440.0f, 190.0f};
  static constexpr float kButtonGap = 30.0f;

  // The panel in `menu`, centred `above` reference units over the point `anchor` of it.
  static IncrementalPanel& BuildPanel(engine::GameObject& menu, glm::vec2 anchor, float above);
};

}  // namespace game
