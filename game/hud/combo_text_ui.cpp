/*
 * Plays a banner as one sequence of scale tweens, kept in a handle so that a replay or the
 * object's destruction can end it.
 */
#include "game/hud/combo_text_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/runtime/tweens.h"

namespace game {

void ComboTextUI::Awake() { GetTransform().SetLocalScale(glm::vec3(0.0f)); }

void ComboTextUI::StartAnimation() {
  engine::Transform& transform = GetTransform();
  transform.SetLocalScale(glm::vec3(0.0f));
  sequence_.Kill(true);
  sequence_ = engine::Tweens::NewSequence();
  // Growth ends at 0.65 s and the shrink starts at 1.0 s, leaving 0.35 s at full size.
  sequence_.Append(engine::Tweens::Scale(transform, 1.0f, 0.65f).SetEase(engine::Ease::OutBack))
      .Insert(1.0f, engine::Tweens::Scale(transform, 0.0f, 0.35f).SetEase(engine::Ease::InSine))
      .SetTarget(GetGameObject());
}

void ComboTextUI::OnDestroy() { sequence_.Kill(); }

}  // namespace game
