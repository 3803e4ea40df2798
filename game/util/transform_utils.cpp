/*
 * Converts between percentages and real positions or sizes, and applies the results to objects.
 * World positions and sprite scales are measured against the static view fields of ScreenUtils, so
 * they depend on its latest camera read; interface rectangles are measured against their own
 * canvas's screen instead. The percentage setters for sizes first turn the percentage into a scale
 * or a pixel count, then pass it to the plain setter of the same family.
 */
#include "game/util/transform_utils.h"

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "game/util/screen.h"

namespace game {

// [SECTION] view positions

float TransformUtils::XInPercent(const engine::Component& component) {
  // In a view 10 units wide, x = 2.5 gives (5 + 2.5) / 10 * 100 = 75. Nothing is clamped:
  // positions beyond the edges give values below 0 or above 100.
  return XToPercent(component.GetTransform().Position().x);
}

float TransformUtils::YInPercent(const engine::Component& component) {
  return YToPercent(component.GetTransform().Position().y);
}

float TransformUtils::GetPercentX(const engine::Component& /*component*/, float percent) { return PercentToX(percent); }

float TransformUtils::GetPercentY(const engine::Component& /*component*/, float percent) { return PercentToY(percent); }

glm::vec2 TransformUtils::GetPercentXY(const engine::Component& /*component*/, float xPercent, float yPercent) {
  return PercentToXY(xPercent, yPercent);
}

void TransformUtils::SetPercentX(engine::Component& component, float percent) {
  engine::Transform& transform = component.GetTransform();
  glm::vec3 position = transform.Position();
  position.x = PercentToX(percent);
  transform.SetPosition(position);
}

void TransformUtils::SetPercentY(engine::Component& component, float percent) {
  engine::Transform& transform = component.GetTransform();
  glm::vec3 position = transform.Position();
  position.y = PercentToY(percent);
  transform.SetPosition(position);
}

void TransformUtils::SetPercentXY(engine::Component& component, float xPercent, float yPercent) {
  engine::Transform& transform = component.GetTransform();
  const glm::vec2 xy = PercentToXY(xPercent, yPercent);
  transform.SetPosition({xy.x, xy.y, transform.Position().z});
}

// [SECTION] sprite sizes

glm::vec2 TransformUtils::SpriteSize(const engine::MeshRenderer& renderer) {
  // A missing mesh counts as size zero, which PercentToWidth and PercentToHeight test for before
  // they divide.
  if (!renderer.GetMesh()) return {0.0f, 0.0f};
  const glm::vec3 size = renderer.GetMesh()->LocalBounds().Size();
  return {size.x, size.y};
}

float TransformUtils::GetWidth(const engine::MeshRenderer& renderer) { return renderer.GetTransform().LocalScale().x; }

float TransformUtils::GetHeight(const engine::MeshRenderer& renderer) { return renderer.GetTransform().LocalScale().y; }

// The width is a scale factor, not a length: 3 on a mesh 2 units wide makes it 6 units wide before
// any parent scaling.
void TransformUtils::SetWidth(engine::MeshRenderer& renderer, float width) {
  glm::vec3 scale = renderer.GetTransform().LocalScale();
  scale.x = width;
  renderer.GetTransform().SetLocalScale(scale);
}

void TransformUtils::SetHeight(engine::MeshRenderer& renderer, float height) {
  glm::vec3 scale = renderer.GetTransform().LocalScale();
  scale.y = height;
  renderer.GetTransform().SetLocalScale(scale);
}

void TransformUtils::SetSize(engine::MeshRenderer& renderer, float width, float height) {
  const glm::vec3 scale = renderer.GetTransform().LocalScale();
  renderer.GetTransform().SetLocalScale({width, height, scale.z});
}

float TransformUtils::WidthInPercent(const engine::MeshRenderer& renderer) {
  // Reads LossyScale, not the local scale that GetWidth answers. A mesh 2 units wide with a lossy
  // scale of 1.5 in a view of 10 units gives 2 * 1.5 / 10 * 100 = 30.
  return SpriteSize(renderer).x * renderer.GetTransform().LossyScale().x / ScreenWidth() * 100.0f;
}

float TransformUtils::HeightInPercent(const engine::MeshRenderer& renderer) {
  return SpriteSize(renderer).y * renderer.GetTransform().LossyScale().y / ScreenHeight() * 100.0f;
}

float TransformUtils::PercentToWidth(const engine::MeshRenderer& renderer, float percent) {
  const float spriteWidth = SpriteSize(renderer).x;
  // The negated test catches NaN as well as zero and negative widths. Answering the current scale
  // means SetPercentWidth then writes back the value already there.
  if (!(spriteWidth > 0.0f)) return GetWidth(renderer);
  // For 50 percent of a view 10 units wide and a mesh 2 units wide: 10 / 2 / 100 * 50 = 2.5, and
  // 2.5 * 2 spans 5 units, half the view.
  return ScreenWidth() / spriteWidth / 100.0f * percent;
}

float TransformUtils::PercentToHeight(const engine::MeshRenderer& renderer, float percent) {
  const float spriteHeight = SpriteSize(renderer).y;
  if (!(spriteHeight > 0.0f)) return GetHeight(renderer);
  return ScreenHeight() / 100.0f * percent / spriteHeight;
}

glm::vec2 TransformUtils::GetPercentSize(const engine::MeshRenderer& renderer, float percentWidth, float percentHeight) {
  return {PercentToWidth(renderer, percentWidth), PercentToHeight(renderer, percentHeight)};
}

void TransformUtils::SetPercentWidth(engine::MeshRenderer& renderer, float percent) {
  SetWidth(renderer, PercentToWidth(renderer, percent));
}

void TransformUtils::SetPercentHeight(engine::MeshRenderer& renderer, float percent) {
  SetHeight(renderer, PercentToHeight(renderer, percent));
}

void TransformUtils::SetPercentSize(engine::MeshRenderer& renderer, float percentWidth, float percentHeight) {
  // Each axis is worked out separately, so a mesh with width but no height changes its x scale and
  // keeps its y scale.
  const glm::vec2 size = GetPercentSize(renderer, percentWidth, percentHeight);
  SetSize(renderer, size.x, size.y);
}

// [SECTION] interface rectangles

// The rectangle is drawn on its canvas's screen; outside a canvas one unit is one pixel and
// the Screen is the reference.
glm::vec2 TransformUtils::RectScreenSize(const engine::UiRect& rect) {
  if (const engine::Canvas* canvas = rect.GetCanvas()) return canvas->ScreenSize();
  return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

float TransformUtils::PercentToWidth(const engine::UiRect& rect, float percent) {
  // On a screen 1920 pixels wide, 25 percent is 1920 / 100 * 25 = 480 pixels.
  return RectScreenSize(rect).x / 100.0f * percent;
}

float TransformUtils::PercentToHeight(const engine::UiRect& rect, float percent) {
  return RectScreenSize(rect).y / 100.0f * percent;
}

// Layout is linear in SizeDelta (pixels = anchored span + SizeDelta * scale), so moving
// SizeDelta by the missing pixels over the canvas scale lands exactly, stretched or not.
void TransformUtils::SetSize(engine::UiRect& rect, glm::vec2 size) {
  const engine::Canvas* canvas = rect.GetCanvas();
  // Outside a canvas one SizeDelta unit is one pixel. With a scale factor of 2, growing from 300
  // to 500 pixels adds 200 / 2 = 100 units.
  const float unitScale = canvas ? canvas->ScaleFactor() : 1.0f;
  const glm::vec2 current = rect.Frame().Area.Size();
  rect.SizeDelta += (size - current) / unitScale;
}

void TransformUtils::SetWidth(engine::UiRect& rect, float width) {
  // The height passed is the present one, so its difference is zero and SizeDelta.y stays as it
  // was.
  SetSize(rect, {width, rect.Frame().Area.Height});
}

void TransformUtils::SetHeight(engine::UiRect& rect, float height) {
  SetSize(rect, {rect.Frame().Area.Width, height});
}

void TransformUtils::SetPercentSize(engine::UiRect& rect, float percentWidth, float percentHeight) {
  // The UiRect overload of GetPercentSize is chosen here and gives pixels, which SetSize expects;
  // the MeshRenderer overload gives scale factors.
  SetSize(rect, GetPercentSize(rect, percentWidth, percentHeight));
}

void TransformUtils::SetPercentWidth(engine::UiRect& rect, float percent) { SetWidth(rect, PercentToWidth(rect, percent)); }

void TransformUtils::SetPercentHeight(engine::UiRect& rect, float percent) {
  // The percentage is of the whole screen's height, not of a parent rectangle's or of the present
  // height, so repeating the call does not compound.
  SetHeight(rect, PercentToHeight(rect, percent));
}

}  // namespace game
