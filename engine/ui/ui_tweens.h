#pragma once
// UiTweens: tweens of UI values, getter/setter tweens on the tweens of the component's world.
// Each one targets its component, so Tweens::Kill(component) finds it and it ends quietly if
// the component goes.
//   UiTweens::Fade(dialogGroup, 0.0f, 0.25f).OnComplete([...] { dialog.SetActive(false); });
// Scale and turn a UI element with Tweens::Scale / Rotate on its Transform; its position is
// its UiRect's AnchoredPosition (AnchorMove), not the Transform's.

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class UiGraphic;
class UiGroup;
class UiImage;
class UiRect;
class WorldText;

class UiTweens {
 public:
  // The alpha of an image's or a label's colour (a label's outline fades with it); the
  // colour channels are read live, so a colour tween can run alongside.
  static TweenHandle Fade(UiGraphic& graphic, float endAlpha, float duration);
  // A group's Alpha, and with it everything below the group.
  static TweenHandle Fade(UiGroup& group, float endAlpha, float duration);
  // A world label's colour alpha (its outline fades with it).
  static TweenHandle Fade(WorldText& label, float endAlpha, float duration);
  static TweenHandle ColorTo(UiGraphic& graphic, Color end, float duration);
  static TweenHandle Fill(UiImage& image, float endAmount, float duration);
  // AnchoredPosition, in reference units.
  static TweenHandle AnchorMove(UiRect& rect, glm::vec2 end, float duration);
};

}  // namespace engine
