#include "game/leaderboard/leaderboard_viewport.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "game/leaderboard/leaderboard_layout_view.h"

namespace game {
namespace {

// 1 for a row wholly inside the window, down to 0 once `fade` of it is outside; heights are
// measured from the window's top edge, negative downwards.
float Opacity(float rowTop, float rowHeight, float windowHeight, float fade) {
  const float above = std::max(rowTop, 0.0f);
  const float below = std::max(-windowHeight - (rowTop - rowHeight), 0.0f);
  return std::clamp(1.0f - (above + below) / std::max(fade, 1e-3f), 0.0f, 1.0f);
}

}  // namespace

void LeaderboardViewport::LateUpdate() {
  LeaderboardLayoutView* view = View.Get();
  const engine::UiRect* origin = Origin.Get();
  const engine::UiRect* list = view ? view->m_SlotParent.Get() : nullptr;
  if (!origin || !list) return;
  const float listTop = origin->AnchoredPosition.y + list->AnchoredPosition.y;
  for (const auto& slot : view->m_Slots) {
    LeaderboardPlayerSlot* row = slot.Get();
    engine::UiGroup* group = row ? row->GetGameObject().GetComponent<engine::UiGroup>() : nullptr;
    if (group) group->Alpha = Opacity(listTop + row->AnchoredPosition().y, row->Height(), WindowHeight, FadeDistance);
  }
}

}  // namespace game
