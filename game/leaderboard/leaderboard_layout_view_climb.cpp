// LeaderboardLayoutView, the climb: the player's row grows, the rows scroll down under it one
// rank per step while its score counts up, the overtaken rows are pushed down a place, the
// row shrinks back and shows its new rank.

#include <algorithm>
#include <cmath>

#include "engine/runtime/prefs.h"
#include "engine/runtime/time.h"
#include "game/leaderboard/leaderboard_layout_view.h"

namespace game {

engine::Routine LeaderboardLayoutView::LaunchAnimation(int32_t previousScore, int32_t newScore) {
  const LeaderboardAnimationData& animation = *m_LeaderboardAnimationData;
  const int32_t rankStep = GetRankEarned(newScore);
  const int32_t newPlayerRank = m_PlayerRank - rankStep;
  co_await ScalePlayerSlot(animation.playerUpScaleFactor, animation.playerUpScaleDuration);
  co_await ProcessSlotsAndScoreIncrease(previousScore, newScore, engine::Ease::OutQuad, rankStep, animation.duration);
  co_await engine::WaitForSecondsRealtime{kSettleSeconds};
  co_await MoveLastSlots(newPlayerRank);
  co_await ScalePlayerSlot(1.0f, animation.playerDownScaleDuration);
  co_await engine::WaitForSecondsRealtime{kSettleSeconds};
  RefreshPlayerRank(newPlayerRank);
  co_await engine::WaitForSecondsRealtime{static_cast<float>(animation.WaitingTimeInMilliSeconds()) / 1000.0f};
}

engine::Routine LeaderboardLayoutView::ScalePlayerSlot(float scale, float duration) {
  if (LeaderboardPlayerSlot* player = m_PlayerSlot.Get()) co_await player->Scale(glm::vec3(scale), duration);
}

// One rank per step. The steps share the time budget in real time, each taking the time left
// over (steps left)^1.3, so the climb starts fast and slows towards the new rank; a step whose
// scheduled end has already passed (slow frames) moves its rows at once, so the climb still
// ends close to its budget.
engine::Routine LeaderboardLayoutView::ProcessSlotsAndScoreIncrease(int32_t currentScore, int32_t finalScore,
                                                                    engine::Ease ease, int32_t rankStep,
                                                                    float duration) {
  float elapsed = 0.0f;
  float scheduled = 0.0f;
  const float change = static_cast<float>(finalScore) - static_cast<float>(currentScore);
  for (int32_t i = 0; i < rankStep; ++i) {
    const float progress = static_cast<float>(i) / static_cast<float>(rankStep);
    const float eased = std::clamp(engine::Evaluate(ease, progress, 1.0f), 0.0f, 1.0f);
    if (LeaderboardPlayerSlot* player = m_PlayerSlot.Get())
      player->UpdateScore(static_cast<int32_t>(std::nearbyint(static_cast<float>(currentScore) + eased * change)));
    const float stepTime = (duration - elapsed) / std::pow(static_cast<float>(rankStep - i), kClimbExponent);
    scheduled += stepTime;
    if (elapsed <= scheduled) {
      const float waitStart = engine::Time::UnscaledTime();
      co_await MoveSlotsDownTogether(stepTime);
      elapsed += engine::Time::UnscaledTime() - waitStart;
    } else {
      for (const auto& slot : m_Slots)
        if (slot) slot->MoveSlotDown(Margin());
    }
    SwitchLastSlotIndex();
  }
  if (LeaderboardPlayerSlot* player = m_PlayerSlot.Get()) player->UpdateScore(finalScore);
}

// Every other row one place lower over `duration`, all at once; done when all have arrived.
engine::Routine LeaderboardLayoutView::MoveSlotsDownTogether(float duration) {
  moving_.clear();
  for (const auto& slot : m_Slots) {
    if (!slot) continue;
    const glm::vec2 at = slot->AnchoredPosition();
    moving_.push_back(slot->MoveAnchoredPosition({at.x, at.y - (slot->Height() + Margin())}, duration));
  }
  for (const engine::RoutineHandle& move : moving_) co_await move;
}

// The bottom row comes back one place above the top row with the next better rank, a new
// name and a new flag; at rank 1 there is nothing better, and the list just scrolls on.
void LeaderboardLayoutView::SwitchLastSlotIndex() {
  if (m_Slots.empty()) return;
  LeaderboardPlayerSlot* first = m_Slots.front().Get();
  LeaderboardPlayerSlot* last = m_Slots.back().Get();
  if (!first || !last) return;
  const int32_t topRank = first->Rank();
  if (topRank - 1 <= 0) return;
  const glm::vec2 above = first->AnchoredPosition() + glm::vec2(0.0f, first->Height() + Margin());
  InitializeOtherPlayer(*last, topRank - 1, above);
  std::rotate(m_Slots.begin(), m_Slots.end() - 1, m_Slots.end());
}

// The players the player overtook, newPlayerRank up to the first rank no row holds (its own
// old rank, or past the list's end when the player heads it), each move a place down and a
// rank back. Players further down were not overtaken and stay as they are.
engine::Routine LeaderboardLayoutView::MoveLastSlots(int32_t newPlayerRank) {
  const auto held = [this](int32_t rank) {
    return std::any_of(m_Slots.begin(), m_Slots.end(), [rank](const auto& slot) { return slot && slot->Rank() == rank; });
  };
  int32_t firstFree = newPlayerRank;
  while (held(firstFree)) ++firstFree;
  for (const auto& slot : m_Slots) {
    if (!slot || slot->Rank() < newPlayerRank || slot->Rank() >= firstFree) continue;
    const int32_t pushed = slot->Rank() + 1;
    slot->MoveSlotDown(Margin());
    slot->Refresh(pushed, RankData().GetBackgroundColorsByRank(pushed, false), m_LeaderboardData->GetMedalByRank(pushed));
  }
  co_await engine::NextFrame{};
  SwitchLastSlotIndex();
}

void LeaderboardLayoutView::RefreshPlayerRank(int32_t newPlayerRank) {
  if (LeaderboardPlayerSlot* player = m_PlayerSlot.Get()) {
    player->Refresh(newPlayerRank, RankData().GetBackgroundColorsByRank(newPlayerRank, true),
                    m_LeaderboardData->GetMedalByRank(newPlayerRank));
    player->OnValidation();
  }
  engine::Prefs::SetInt(kPlayerRankKey, newPlayerRank);
}

}  // namespace game
