#include "game/levels/obstacle_multiplier.h"

#include <fmt/format.h>

namespace game {

void ObstacleMultiplier::Awake() {
  if (engine::WorldText* label = MultiplierText.Get()) label->Text = fmt::format("x{}", Multiplier);
}

void ObstacleMultiplier::Start() { PlayAppearance(); }

}  // namespace game
