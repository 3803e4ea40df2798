#pragma once
// DeveloperConfirmationButton: the first scene's "start" button in developer mode. A click on
// its graphic (pressed and released over it) confirms the developer mode, which lets the
// start go on.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/services/pointer_click.h"

namespace game {

class ResolutionScript;

class DeveloperConfirmationButton final : public engine::Component {
 public:
  engine::Ref<ResolutionScript> Target;

  void Update() override;

 private:
  engine::PointerClick click_;
};

}  // namespace game
