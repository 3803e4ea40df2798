#include "game/economy/ui_screen_space.h"

#include <functional>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/runtime/tweens.h"
#include "engine/ui/ui_rect.h"

namespace game {

engine::TweenHandle UiScreenSpace::MoveTo(engine::UiRect& rect, glm::vec2 screenPoint, float duration) {
  const engine::Ref<engine::UiRect> ref = &rect;
  std::function<glm::vec2()> get = [ref] {
    const engine::UiRect* r = ref.Get();
    return r ? r->ScreenPivot() : glm::vec2(0.0f);
  };
  std::function<void(glm::vec2)> set = [ref](glm::vec2 point) {
    if (engine::UiRect* r = ref.Get()) r->SetScreenPosition(point);
  };
  return engine::Tweens::To(std::move(get), std::move(set), screenPoint, duration).SetTarget(rect);
}

void UiScreenSpace::SetParentKeepingPlace(engine::UiRect& rect, engine::Transform& parent) {
  const glm::vec2 pivot = rect.ScreenPivot();
  rect.GetTransform().SetParent(&parent, true);
  rect.SetScreenPosition(pivot);
}

}  // namespace game
