/*
 * Keeps the life label's text, size and height in step with its cube. The text and size are redone
 * only when the life changes, while the height is set every frame because the body can be scaling.
 */
#include "game/enemies/enemy_cube_life_text.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/enemies/enemy_cube.h"

namespace game {

void EnemyCubeLifeText::Awake() { _enemyCube = GetGameObject().GetComponent<EnemyCube>(); }

void EnemyCubeLifeText::LateUpdate() {
  const EnemyCube* cube = _enemyCube.Get();
  engine::WorldText* label = Text.Get();
  if (!cube || !label) return;
  // shown_ forces the first write, since a cube with 0 lives would otherwise match shownLife_'s
  // initial value.
  if (!shown_ || shownLife_ != cube->Life()) {
    shown_ = true;
    shownLife_ = cube->Life();
    label->Text = std::to_string(shownLife_);
    const auto digits = static_cast<float>(label->Text.size());
    // Three digits give 2/3 of FullSize; one or two stay at full size.
    label->Size = FullSize * std::min(1.0f, static_cast<float>(kFullSizeDigits) / digits);
  }
  const engine::Transform* body = cube->ScalingWrapper.Get();
  const float top = BodyHeight * (body ? body->LocalScale().y : 1.0f);
  engine::Transform& transform = label->GetTransform();
  glm::vec3 position = transform.LocalPosition();
  position.y = top + Lift;
  transform.SetLocalPosition(position);
}

}  // namespace game
