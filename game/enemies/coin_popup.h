#pragma once
// CoinPopup: the spinning coin that rises from whatever just paid (a unit at the end of its
// lane, a broken enemy cube) or only looks as if it did (a broken wooden box). It rises for
// 0.6 s to a height drawn once per copy, stays there, and shrinks away shortly before its
// pool lifetime takes it back ("CoinPopup" in the game pool, with a GenericPoolable).

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/hud/object_scaler.h"

namespace game {

class CoinPopup final : public engine::Component {
 public:
  // [SECTION] tuning
  static constexpr float _timeToReachTarget = 0.6f;
  static constexpr float kLowestRise = 2.5f;
  static constexpr float kHighestRise = 3.25f;
  static constexpr float kShrinkDelay = 0.45f;
  static constexpr float kShrinkSeconds = 0.29f;
  // Degrees about the vertical axis, every frame.
  static constexpr float kSpinPerFrame = 20.0f;

  // [SECTION] template fields
  glm::vec3 startScale{1.0f};
  engine::Ref<ObjectScaler> objectScaler;

  void Awake() override;
  void Update() override;

  // Starts the rise from startPos, at full size.
  void Initialize(glm::vec3 startPos);

  glm::vec3 TargetOffset() const { return _targetOffset; }

 private:
  glm::vec3 _startPos{0.0f};
  glm::vec3 _targetOffset{0.0f};
  // Progress of the rise; past 1 the coin stays at its top.
  float _t = 0.0f;
};

}  // namespace game
