#pragma once
// DeveloperTools: the developer panel of the first scene, and the run's developer mode. The
// first scene decides the mode when it starts (ResolutionScript): on, it keeps this object
// alive across every scene; off, it destroys it. Other code only reads DebugMode.

#include "engine/core/component.h"

namespace game {

class DeveloperTools final : public engine::Component {
 public:
  // The developer mode of this run; fixed once the first scene has started.
  static inline bool DebugMode = false;

  // The panel outlives the scene it was authored in.
  void Awake() override;
};

}  // namespace game
