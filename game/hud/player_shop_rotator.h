#pragma once
// PlayerShopRotator: turns a model shown in the shop about its own axes every frame, `speed`
// degrees a second on each, as GlowRotator turns a glow.

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace game {

class PlayerShopRotator final : public engine::Component {
 public:
  glm::vec3 speed{0.0f};

  void Update() override;
};

}  // namespace game
