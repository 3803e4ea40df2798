#pragma once
// TextAnimatedItem: the rising "+ amount" text of OldGenericRewardAnimator, found on a copy of
// the animator's BaseText template: the label and its rectangle.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace game {

class TextAnimatedItem final : public engine::Component {
 public:
  engine::Ref<engine::UiText> Text;
  engine::Ref<engine::UiRect> Tr;
};

}  // namespace game
