#pragma once
// ImageAnimationItem: one reward icon of OldGenericRewardAnimator, found on a copy of the
// animator's BaseItem template: the image and its rectangle.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace game {

class ImageAnimationItem final : public engine::Component {
 public:
  engine::Ref<engine::UiImage> Img;
  engine::Ref<engine::UiRect> Tr;
  // The template's own picture, shown whenever a reward names no icon of its own: an item
  // coming back from a reward with another icon must not keep it, nor show a bare square.
  std::shared_ptr<const engine::Texture> DefaultSprite;
};

}  // namespace game
