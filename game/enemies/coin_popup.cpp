/*
 * Moves the coin by hand in Update, from a start point and a progress value that Initialize
 * resets, while the shrinking is left to the ObjectScaler. A reused copy therefore needs
 * Initialize on each use.
 */
#include "game/enemies/coin_popup.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/runtime/time.h"
#include "engine/runtime/tweens.h"
#include "game/util/const.h"

namespace game {

// Each copy keeps its own height for good, so a shower of coins does not rise as one sheet.
void CoinPopup::Awake() { _targetOffset = {0.0f, engine::Random::Range(kLowestRise, kHighestRise), 0.0f}; }

void CoinPopup::Initialize(glm::vec3 startPos) {
  _startPos = startPos;
  engine::Transform& transform = GetTransform();
  engine::Tweens::Kill(transform, true);
  transform.SetPosition(startPos);
  transform.SetLocalScale(startScale);
  _t = 0.0f;
  // Shrinking runs from 0.45 s to 0.74 s, so it begins while the coin is still rising.
  if (ObjectScaler* scaler = objectScaler.Get())
    scaler->ScaleTo(glm::vec3(0.0f), Const::Curves().scaleEaseOut, kShrinkSeconds, kShrinkDelay);
}

void CoinPopup::Update() {
  static const glm::quat spin = engine::Transform::EulerToQuat({0.0f, kSpinPerFrame, 0.0f});
  engine::Transform& transform = GetGameObject().GetTransform();
  transform.SetLocalRotation(transform.LocalRotation() * spin);
  // After 0.3 s the progress is 0.5 and the coin is halfway up; the clamp below holds it at the
  // top once progress passes 1.
  _t += engine::Time::DeltaTime() / _timeToReachTarget;
  transform.SetPosition(_startPos + _targetOffset * std::clamp(_t, 0.0f, 1.0f));
}

}  // namespace game
