#pragma once
// Rotate: turns its object about its own axes every frame by eulerAngles × speed degrees a
// second: eulerAngles gives the axis mix, speed how fast.

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace game {

class Rotate final : public engine::Component {
 public:
  float speed = 0.0f;
  glm::vec3 eulerAngles{0.0f};

  void Update() override;
};

}  // namespace game
