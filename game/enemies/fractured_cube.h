#pragma once
// FracturedCube: the pieces a broken cube or box bursts into. Each fragment has a body; on
// StartAnimation they are set back where the template put them, pushed straight out from the
// centre, set spinning, and shrunk away. Pooled as "FracturedCube" (enemy cubes) and
// "WoodenBoxFractured" (boxes), each with a GenericPoolable that takes it back.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"
#include "game/hud/object_scaler.h"

namespace game {

class FracturedCube final : public engine::Component {
 public:
  // [SECTION] tuning
  static constexpr float kShrinkSeconds = 0.6f;
  // Torque ranges (integers, upper bound excluded) about x and y, and about z.
  static constexpr int kTiltTorqueMin = -5;
  static constexpr int kTiltTorqueMax = 5;
  static constexpr int kSpinTorqueMin = -90;
  static constexpr int kSpinTorqueMax = 90;

  // [SECTION] template fields, one entry per fragment in each list
  // Speed given to every fragment, whatever its mass.
  float Force = 6.0f;
  std::vector<engine::Ref<engine::GameObject>> Parts;
  std::vector<engine::Ref<ObjectScaler>> PartsScalers;
  std::vector<engine::Ref<engine::Rigidbody>> PartsRBs;

  // Records where the template put every fragment.
  void Awake() override;

  // Bursts at startPos.
  void StartAnimation(glm::vec3 startPos);

 private:
  void Burst(size_t index);

  std::vector<glm::vec3> _positions;
};

}  // namespace game
