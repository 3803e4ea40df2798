#include "engine/ui/ui_rect.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

float UnitScale(const Canvas* canvas) { return canvas ? canvas->ScaleFactor() : 1.0f; }

// Lays out the chain from just below the root canvas down to `last`, top-down.
UiFrame ResolveDownTo(const Transform* last, const Canvas* canvas) {
  std::vector<const Transform*> chain;
  for (const Transform* t = last; t; t = t->Parent()) {
    if (canvas && &t->GetGameObject() == &canvas->GetGameObject()) break;
    chain.push_back(t);
  }
  UiFrame frame = canvas ? canvas->Frame() : UiFrame{};
  const float unitScale = UnitScale(canvas);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (const auto* rect = (*it)->GetGameObject().GetComponent<UiRect>())
      frame = ResolveChildFrame(frame, *rect, **it, unitScale);
  return frame;
}

}  // namespace

void UiRect::Stretch(float inset) {
  AnchorMin = {0.0f, 0.0f};
  AnchorMax = {1.0f, 1.0f};
  AnchoredPosition = {0.0f, 0.0f};
  SizeDelta = {-2.0f * inset, -2.0f * inset};
}

Canvas* UiRect::GetCanvas() const {
  Canvas* root = nullptr;
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (auto* c = t->GetGameObject().GetComponent<Canvas>()) root = c;
  return root;
}

UiFrame UiRect::Frame() const { return ResolveDownTo(&GetTransform(), GetCanvas()); }

glm::vec2 UiRect::ScreenPivot() const {
  const UiFrame frame = Frame();
  return frame.LocalToScreen(frame.Area.PointAt(Pivot));
}

glm::vec2 UiRect::ScreenToLocal(glm::vec2 screenPoint) const {
  const UiFrame frame = Frame();
  glm::vec2 local{0.0f, 0.0f};
  frame.ScreenToLocal(screenPoint, local);
  return (local - frame.Area.PointAt(Pivot)) / UnitScale(GetCanvas());
}

void UiRect::SetScreenPosition(glm::vec2 screenPoint) {
  // The element turns and scales about its pivot, so the pivot sits at the same spot in the
  // parent's space as in its own; the anchored position moves it there one to one.
  const Canvas* canvas = GetCanvas();
  const glm::vec2 pivot = Frame().Area.PointAt(Pivot);
  const UiFrame parent = ResolveDownTo(GetTransform().Parent(), canvas);
  glm::vec2 target{0.0f, 0.0f};
  if (!parent.ScreenToLocal(screenPoint, target)) return;
  AnchoredPosition += (target - pivot) / UnitScale(canvas);
}

void UiRect::SetScreenFractionPosition(glm::vec2 fraction) {
  const Canvas* canvas = GetCanvas();
  const glm::vec2 screen = canvas ? canvas->ScreenSize() : glm::vec2(0.0f);
  SetScreenPosition(fraction * screen);
}

void UiRect::AnchorAtFraction(glm::vec2 fraction) {
  AnchorMin = fraction;
  AnchorMax = fraction;
  AnchoredPosition = {0.0f, 0.0f};
}

}  // namespace engine
