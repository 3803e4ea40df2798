#pragma once
// GlowRotator: turns its object about its own axes every frame, `speed` degrees a second on
// each (a glow behind a reward, a distant wheel).

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace game {

class GlowRotator final : public engine::Component {
 public:
  glm::vec3 speed{0.0f};

  void Update() override;
};

}  // namespace game
