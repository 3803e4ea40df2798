#pragma once
// TransformUtils: layout by percentage, in three families.
// - View positions: world x / y of percentages of the main camera's view (W x H world units,
//   read from ScreenUtils), and back; moving objects there.
// - Sprite sizes: a flat object's size is its local scale (x, y) times its mesh at scale 1;
//   these set the scale that makes it span a percentage of the view.
// - Interface rectangles: sizes in screen pixels and percentages of the screen the
//   rectangle's canvas draws to (the Screen when it is in no canvas).

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_rect.h"
#include "game/util/screen_utils.h"

namespace game {

class TransformUtils {
 public:
  // [SECTION] view positions
  static float ScreenWidth() { return ScreenUtils::ScreenWidth(); }
  static float ScreenHeight() { return ScreenUtils::ScreenHeight(); }
  static float PercentToX(float percent) { return ScreenUtils::PercentToX(percent); }
  static float PercentToY(float percent) { return ScreenUtils::PercentToY(percent); }
  static glm::vec2 PercentToXY(float xPercent, float yPercent) { return ScreenUtils::PercentToXY(xPercent, yPercent); }
  static float WidthToPercent(float width) { return ScreenUtils::WidthToPercent(width); }
  static float HeightToPercent(float height) { return ScreenUtils::HeightToPercent(height); }
  static float XToPercent(float x) { return XToPercent(x, ScreenWidth()); }
  static float YToPercent(float y) { return YToPercent(y, ScreenHeight()); }
  static float XToPercent(float x, float sourceScreenWidth) { return (sourceScreenWidth / 2.0f + x) / sourceScreenWidth * 100.0f; }
  static float YToPercent(float y, float sourceScreenHeight) { return (sourceScreenHeight / 2.0f + y) / sourceScreenHeight * 100.0f; }
  static float XInPercent(const engine::Component& component);
  static float YInPercent(const engine::Component& component);
  // The object plays no part: these are PercentToX / Y / XY under the names scene code uses.
  static float GetPercentX(const engine::Component& component, float percent);
  static float GetPercentY(const engine::Component& component, float percent);
  static glm::vec2 GetPercentXY(const engine::Component& component, float xPercent, float yPercent);
  // Move the object's world position there, keeping its other coordinates.
  static void SetPercentX(engine::Component& component, float percent);
  static void SetPercentY(engine::Component& component, float percent);
  static void SetPercentXY(engine::Component& component, float xPercent, float yPercent);
  static glm::vec2 PercentToScale(float percentWidth, float percentHeight) {
    return {PercentToScaleX(percentWidth), PercentToScaleY(percentHeight)};
  }
  static float PercentToScaleX(float percent) { return ScreenWidth() * percent / 100.0f; }
  static float PercentToScaleY(float percent) { return ScreenHeight() * percent / 100.0f; }

  // [SECTION] sprite sizes (by the object's local scale)
  static float GetWidth(const engine::MeshRenderer& renderer);
  static float GetHeight(const engine::MeshRenderer& renderer);
  static void SetWidth(engine::MeshRenderer& renderer, float width);
  static void SetHeight(engine::MeshRenderer& renderer, float height);
  static void SetSize(engine::MeshRenderer& renderer, float width, float height);
  // Drawn size as a percentage of the view.
  static float WidthInPercent(const engine::MeshRenderer& renderer);
  static float HeightInPercent(const engine::MeshRenderer& renderer);
  // The local scale that makes the sprite span that percentage of the view. A renderer with
  // no size at scale 1 (no mesh, a flat mesh) answers its current scale.
  static float PercentToWidth(const engine::MeshRenderer& renderer, float percent);
  static float PercentToHeight(const engine::MeshRenderer& renderer, float percent);
  static glm::vec2 GetPercentSize(const engine::MeshRenderer& renderer, float percentWidth, float percentHeight);
  static void SetPercentWidth(engine::MeshRenderer& renderer, float percent);
  static void SetPercentHeight(engine::MeshRenderer& renderer, float percent);
  static void SetPercentSize(engine::MeshRenderer& renderer, float percentWidth, float percentHeight);

  // [SECTION] interface rectangles (screen pixels)
  static float PercentToWidth(const engine::UiRect& rect, float percent);
  static float PercentToHeight(const engine::UiRect& rect, float percent);
  static float GetPercentWidth(const engine::UiRect& rect, float percent) { return PercentToWidth(rect, percent); }
  static float GetPercentHeight(const engine::UiRect& rect, float percent) { return PercentToHeight(rect, percent); }
  static glm::vec2 GetPercentSize(const engine::UiRect& rect, float percentWidth, float percentHeight) {
    return {PercentToWidth(rect, percentWidth), PercentToHeight(rect, percentHeight)};
  }
  // The drawn size in screen pixels (before the element's own scale), whatever its anchors.
  static void SetSize(engine::UiRect& rect, glm::vec2 size);
  static void SetWidth(engine::UiRect& rect, float width);
  static void SetHeight(engine::UiRect& rect, float height);
  static void SetPercentSize(engine::UiRect& rect, float percentWidth, float percentHeight);
  static void SetPercentWidth(engine::UiRect& rect, float percent);
  static void SetPercentHeight(engine::UiRect& rect, float percent);

  // [SECTION] lists of components
  // True when an element of the list sits on the same scene object as `component`.
  template <class T>
  static bool ContainsComponent(const std::vector<T*>& list, const engine::Component& component) {
    for (const T* item : list)
      if (item && &item->GetGameObject() == &component.GetGameObject()) return true;
    return false;
  }
  template <class T>
  static bool ContainsComponent(const std::vector<engine::Ref<T>>& list, const engine::Component& component) {
    for (const engine::Ref<T>& ref : list)
      if (const T* item = ref.Get(); item && &item->GetGameObject() == &component.GetGameObject()) return true;
    return false;
  }

 private:
  static glm::vec2 SpriteSize(const engine::MeshRenderer& renderer);
  static glm::vec2 RectScreenSize(const engine::UiRect& rect);
};

}  // namespace game
