#pragma once
// GoldenCoin: a coin on the coins cube, spinning in place while the cube stands. When the
// player breaks the cube the coin lets go of it (it becomes an object of its own, so it
// outlives the cube), rises about three units in 0.45 s, shrinks away and is gone 0.9 s
// later. A cube cleared at a level load takes its coins with it.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"

namespace game {

class EnemyCube;

class GoldenCoin final : public engine::Component {
 public:
  static constexpr float _timeToReachTarget = 0.45f;
  static constexpr float kMinRise = 3.0f;
  static constexpr float kMaxRise = 3.75f;
  static constexpr float kShrinkDelay = 0.45f;
  static constexpr float kShrinkSeconds = 0.29f;
  static constexpr float kLifeSeconds = 0.9f;

  // [SECTION] template fields
  engine::Ref<game::EnemyCube> EnemyCube;
  // The coin's size as it flies.
  glm::vec3 StartScale{1.0f};
  // Spin, degrees per second about the vertical axis.
  float Speed = 180.0f;

  bool IsReleased() const { return _initialized; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Initialize(bool killed);
  engine::Routine GoAway();

  glm::vec3 _startPos{0.0f};
  glm::vec3 _targetOffset{0.0f};
  float _t = 0.0f;
  bool _initialized = false;
};

}  // namespace game
