/*
 * Each query makes a full WalkUi pass and keeps the last graphic that passes the filters; the walk
 * follows draw order, so that one is topmost.
 */
#include "engine/ui/ui_hit.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_tree.h"

namespace engine {

UiGraphic* UiHit(glm::vec2 screenPoint) {
  UiGraphic* top = nullptr;
  WalkUi([&](const UiNode& node) {
    if (!node.BlocksRaycasts) return;
    for (const auto& component : node.Object->Components()) {
      auto* graphic = dynamic_cast<UiGraphic*>(component.get());
      if (!graphic || !graphic->RaycastTarget || !graphic->Enabled() || graphic->IsDestroying()) continue;
      // A later match overwrites an earlier one, so the walk has to run to its end.
      if (node.Frame.ContainsScreenPoint(screenPoint)) top = graphic;
    }
  });
  return top;
}

}  // namespace engine
