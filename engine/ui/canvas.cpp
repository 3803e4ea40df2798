#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine {
namespace {

uint64_t NextCreationOrder() {
  static uint64_t counter = 0;
  return ++counter;
}

}  // namespace

float Canvas::ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool Canvas::IsRoot() const {
  const Transform* parent = GetTransform().Parent();
  return !parent || !parent->GetGameObject().GetComponentInParent<Canvas>();
}

// Drawing and hit tests walk the roots this way rather than through a list, so that a frame
// and a touch take no heap block; there are only a handful of root canvases to scan.
Canvas* Canvas::NextRootInDrawOrder(const Canvas* after) {
  const auto drawsBefore = [](const Canvas* a, const Canvas* b) {
    if (a->SortingOrder != b->SortingOrder) return a->SortingOrder < b->SortingOrder;
    return a->creationOrder_ < b->creationOrder_;
  };
  // Canvases list themselves while enabled, so that drawing and hit tests never scan every
  // object of the world, which holds thousands of units mid-level.
  Canvas* next = nullptr;
  for (Canvas* c : ComponentRegistry<Canvas>::Items()) {
    if (!c->IsRoot() || (after && !drawsBefore(after, c))) continue;
    if (!next || drawsBefore(c, next)) next = c;
  }
  return next;
}

std::vector<Canvas*> Canvas::RootsInDrawOrder() {
  std::vector<Canvas*> roots;
  for (Canvas* c = NextRootInDrawOrder(nullptr); c; c = NextRootInDrawOrder(c)) roots.push_back(c);
  return roots;
}

const std::vector<Canvas*>& Canvas::AllEnabled() { return ComponentRegistry<Canvas>::Items(); }

void Canvas::Awake() { creationOrder_ = NextCreationOrder(); }

void Canvas::OnEnable() { registryEntry_.Join(this); }

void Canvas::OnDisable() { registryEntry_.Leave(); }

}  // namespace engine
