#pragma once
// LeaderboardViewport: the window of the leaderboard the rows show through. The UI draws no
// clipping masks, so instead each of the view's scrolling rows is faded by how much of its
// height lies inside the window: a row sliding out at the bottom fades as it goes, and rows
// parked outside (the one below the window that the climb recycles first, the one recycled
// above it at the end) do not show at all. Each row's root carries the UiGroup it fades.
// The player's row is not among them: it stays inside the window.
//
// The shares are worked out in the list's own units, without screen layout (which would
// cost a walk up the tree per row per frame): the rows hang from the top of the view's
// m_SlotParent, which hangs from the top of Origin, which hangs from the top of the window,
// none of them scaled.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class UiRect;
}

namespace game {

class LeaderboardLayoutView;

class LeaderboardViewport final : public engine::Component {
 public:
  engine::Ref<LeaderboardLayoutView> View;
  // What the list scrolls in, its top one row above the window's top.
  engine::Ref<engine::UiRect> Origin;
  float WindowHeight = 0.0f;
  float FadeDistance = 1.0f;

  // After the frame's moves and before drawing.
  void LateUpdate() override;
};

}  // namespace game
