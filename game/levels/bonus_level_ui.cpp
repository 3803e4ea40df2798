#include "game/levels/bonus_level_ui.h"

#include "engine/core/transform.h"
#include "engine/runtime/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace game {

void BonusLevelUI::Awake() { GetTransform().SetLocalScale(glm::vec3(0.0f)); }

void BonusLevelUI::StartAnimation() {
  engine::Transform& transform = GetTransform();
  // Completing the previous run first: done the other way round, its completion would put the
  // banner back at full size and the new run would have nothing to grow from.
  if (_s.IsActive()) _s.Kill(true);
  transform.SetLocalScale(glm::vec3(0.0f));
  engine::SequenceHandle sequence = engine::Tweens::NewSequence();
  sequence.Append(engine::Tweens::Scale(transform, 1.0f, kGrowSeconds).SetEase(engine::Ease::OutBack));
  if (engine::UiText* text = Text.Get()) {
    engine::Tweens::Kill(*text, true);
    engine::UiTweens::Fade(*text, 1.0f, kTextShowSeconds);
    sequence.Insert(kTextFadeAt, engine::UiTweens::Fade(*text, 0.0f, kTextFadeSeconds).SetEase(engine::Ease::InSine));
  }
  sequence.SetTarget(*this);
  _s = sequence;
}

}  // namespace game
