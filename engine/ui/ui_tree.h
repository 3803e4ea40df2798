#pragma once
// The walk over every UI tree, in draw order: root canvases by sorting order, and within a
// canvas depth-first, each parent before its children, siblings in order. Inactive objects
// and everything below them are left out. Drawing and hit tests both walk this way, so the
// element a tap finds is the one drawn on top.

#include <functional>

#include "engine/ui/ui_frame.h"

namespace engine {

class Canvas;
class GameObject;

struct UiNode {
  const GameObject* Object = nullptr;
  const Canvas* RootCanvas = nullptr;
  UiFrame Frame;
  float UnitScale = 1.0f;      // pixels per reference unit
  float Alpha = 1.0f;          // product of the enabled groups' alphas, this object's included
  bool BlocksRaycasts = true;  // no enabled group on the way says otherwise
  bool Interactable = true;
};

void WalkUi(const std::function<void(const UiNode&)>& visit);

// The same rules for one object, walking up instead (for code holding an element).
float UiEffectiveAlpha(const GameObject& object);
bool UiBlocksRaycasts(const GameObject& object);
bool UiInteractable(const GameObject& object);

}  // namespace engine
