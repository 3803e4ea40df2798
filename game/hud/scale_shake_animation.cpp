/*
 * Start lays out one endless tween sequence and leaves the tween engine to run it, so nothing here
 * works per frame. The resting scale and angles are read before any tween is made, because the
 * steps are built from them.
 */
#include "game/hud/scale_shake_animation.h"

#include <array>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/runtime/tweens.h"

namespace game {
namespace {

// The wiggle: z angle and seconds to reach it, one after another.
constexpr std::array<std::pair<float, float>, 5> kWiggle{{{-4.0f, 0.2f}, {4.0f, 0.3f}, {-2.0f, 0.2f}, {2.0f, 0.2f},
                                                          {0.0f, 0.1f}}};
// Added to each axis rather than multiplied: a scale of 1 swells to 1.1, a scale of 2 to 2.1.
constexpr float kSwell = 0.1f;

}  // namespace

void ScaleShakeAnimation::Start() {
  if (!targetTransform) targetTransform = &GetTransform();
  engine::Transform& target = *targetTransform;
  const glm::vec3 scale = target.LocalScale();
  const glm::vec3 euler = target.LocalEulerAngles();
  const float swellSeconds = engine::Random::Range(0.5f, 0.7f);
  const float settleSeconds = engine::Random::Range(0.3f, 0.5f);
  const float firstDelay = engine::Random::Range(1.0f, 2.0f);

  engine::SequenceHandle shake = engine::Tweens::NewSequence();
  // x and y keep the angles read above, while z comes from the table alone, so a target that began
  // tilted about z still ends each wiggle at 0.
  for (const auto& [angle, seconds] : kWiggle)
    shake.Append(engine::Tweens::LocalRotate(target, {euler.x, euler.y, angle}, seconds));
  shake.Append(engine::Tweens::Scale(target, scale + glm::vec3(kSwell), swellSeconds));
  shake.Append(engine::Tweens::Scale(target, scale, settleSeconds));
  shake.SetLoops(-1).SetDelay(firstDelay).SetTarget(target.GetGameObject());
}

}  // namespace game
