#pragma once
// TutorialTemplates: what the first-level tutorial shows — the ghost cube that marks a step's
// target slot (a see-through cube of a player cube's size standing on the slot), and the
// dragging hand on the HUD.

#include "engine/core/game_object.h"
#include "engine/core/templates.h"

namespace game {

class CustomTutorialHand;

class TutorialTemplates {
 public:
  TutorialTemplates() = delete;

  static constexpr const char* kGhostCube = "TutorialGhostCube";
  static constexpr const char* kHandName = "TutorialHand";

  static void Register(engine::Templates& templates);
  // The hand on `canvas`, hidden until the tutorial shows it.
  static CustomTutorialHand& BuildHand(engine::GameObject& canvas);
};

}  // namespace game
