/*
 * Runs one leaderboard show from the request to the callback. ShowAsync reads the stored rank into
 * m_PlayerRank, which the rank and row calculations start from, then FillLayout builds the rows,
 * detaches the player's row and waits for the climb. The showing_ flag ties the steps together:
 * while it is true OnDisable takes a switch-off for an interruption, and a failed build clears it
 * so that ShowAsync ends without calling back. At the normal end Hide lowers the flag, switches
 * the view off and has Dispose remove the rows, and Complete then calls the callback.
 */
#include "game/leaderboard/leaderboard_layout_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/runtime/prefs.h"
#include "engine/runtime/scene_api.h"
#include "engine/services/services.h"
#include "engine/ui/ui_rect.h"
#include "game/economy/ui_screen_space.h"

namespace game {

// A missing parent reads as zero and ignores writes, so Dispose can still run once the scrolling
// content has gone.
glm::vec2 LeaderboardLayoutView::ParentSlotSizeDelta() const {
  const engine::UiRect* parent = m_SlotParent.Get();
  return parent ? parent->SizeDelta : glm::vec2(0.0f);
}

void LeaderboardLayoutView::SetParentSlotSizeDelta(glm::vec2 size) {
  if (engine::UiRect* parent = m_SlotParent.Get()) parent->SizeDelta = size;
}

// [SECTION] lifecycle

// Hidden until shown; a show started before this first frame keeps it up.
void LeaderboardLayoutView::Start() {
  if (!showing_) GetGameObject().SetActive(false);
}

void LeaderboardLayoutView::OnDisable() {
  // Hide lowers showing_ before it switches the view off, so the planned end of a show returns
  // here and keeps its callback.
  if (!showing_) return;
  showing_ = false;
  onComplete_ = nullptr;
  engine::Log::Error("LeaderboardLayoutView: the show on \"{}\" stopped before its end (the view was switched off "
                     "or destroyed); its completion is not called",
                     GetGameObject().Name());
}

bool LeaderboardLayoutView::CanShow() const {
  // The later steps use these three without checking them again. The row template is tested when
  // CreateSlots copies it, and a missing flag pool only leaves the rows without flags.
  if (m_LeaderboardData && m_LeaderboardAnimationData && m_SlotParent) return true;
  engine::Log::Error("LeaderboardLayoutView: \"{}\" has no leaderboard data or no row parent; nothing is shown",
                     GetGameObject().Name());
  return false;
}

void LeaderboardLayoutView::Show(int32_t previousScore, int32_t newScore, std::string playerName, Image playerFlag,
                                 Callback onComplete) {
  if (!CanShow()) return;
  if (showing_) {
    engine::Log::Warning("LeaderboardLayoutView: a new show on \"{}\" replaces the one still running",
                         GetGameObject().Name());
    showing_ = false;
    // The old routine has to stop before Dispose destroys the rows it is moving. Dispose also puts
    // the content height back before the new show records it.
    StopRoutine(show_);
    Dispose();
  }
  GetGameObject().SetActive(true);
  showing_ = true;
  onComplete_ = std::move(onComplete);
  // The name and flag are moved into the routine's own parameters, because the routine goes on
  // after this call has returned.
  show_ = StartRoutine(ShowAsync(previousScore, newScore, std::move(playerName), std::move(playerFlag)));
  // Refused (the dialog around the view is hidden; that is logged) or failed at once.
  if (!show_.IsRunning()) showing_ = false;
}

engine::Routine LeaderboardLayoutView::ShowAsync(int32_t previousScore, int32_t newScore, std::string playerName,
                                                 Image playerFlag) {
  // The check, the activation and the flag are repeated from Show because this routine can also be
  // started without it.
  if (!CanShow()) co_return;
  GetGameObject().SetActive(true);
  showing_ = true;
  // A stored rank below 1 (a damaged or hand-edited save) plays as rank 1.
  m_PlayerRank = std::max(1, engine::Prefs::GetInt(kPlayerRankKey, RankData().playerStartRank));
  // LaunchAnimation works out the climb again from the same m_PlayerRank and score, so
  // m_PlayerRank must keep the old rank until the show ends, or the two results would differ.
  previousRank = m_PlayerRank;
  newRank = GetNextRank(newScore);
  // Recorded before CreateSlots adds to the height; taken any later, the content would start the
  // next show already grown.
  emptyParentHeight_ = ParentSlotSizeDelta().y;
  co_await FillLayout(previousScore, newScore, std::move(playerName), std::move(playerFlag));
  // A failed build has already removed its rows and dropped the callback, so there is nothing left
  // to hide or complete.
  if (!showing_) co_return;
  Hide();
  Complete();
}

void LeaderboardLayoutView::Hide() {
  // Switching the view off is the show's own end here, not an interruption.
  showing_ = false;
  GetGameObject().SetActive(false);
  Dispose();
}

// Runs last: the callback may well destroy the dialog and this view with it.
void LeaderboardLayoutView::Complete() {
  // Moved to a local first, so the function outlives a view it destroys, and a new show it starts
  // can set onComplete_ without having it wiped afterwards.
  Callback callback = std::exchange(onComplete_, nullptr);
  if (callback) callback();
}

void LeaderboardLayoutView::Dispose() {
  const bool belowTop = m_PlayerSlot && m_PlayerSlot->Rank() >= m_LeaderboardData->playerSlotIndex;
  // Done before the rows are destroyed, since the scroll offset is measured from the height of the
  // first one.
  FocusOnSlotIndex(belowTop ? 1 : 0);
  for (const auto& slot : m_Slots) engine::Destroy(slot);
  m_Slots.clear();
  previousRank = -1;
  newRank = -1;
  // The player's row is not in m_Slots and may hang under the view instead of the content, so it
  // is destroyed separately.
  engine::Destroy(m_PlayerSlot);
  m_PlayerSlot.Reset();
  // The next show lays its rows out from the top again.
  SetParentSlotSizeDelta({ParentSlotSizeDelta().x, emptyParentHeight_});
}

// [SECTION] ranks

int32_t LeaderboardLayoutView::GetRankEarned(int32_t newScore) const {
  const LeaderboardRankData& rank = RankData();
  // The score picks a target rank between playerStartRank and 1. With a start rank of 101, a
  // maxScore of 1000 and a score of 500, progress is 0.5 and the target 101 - 100 * 0.5 = 51; a
  // player at rank 60 has then earned 9. maxScore must not be 0.
  const float progress = std::clamp(static_cast<float>(newScore) / static_cast<float>(rank.maxScore), 0.0f, 1.0f);
  const float start = static_cast<float>(rank.playerStartRank);
  const auto target = static_cast<int32_t>(std::nearbyint(start + (1.0f - start) * progress));
  const int32_t earned = std::abs(m_PlayerRank - target);
  // At rank 4 with a maxRankStep of 20 the cap is 3, which ends at rank 1; at rank 1 it is 0.
  const int32_t cap = std::max(0, std::min(m_PlayerRank - 1, rank.maxRankStep));
  // The cap wins over the minimum: a climb never goes past rank 1.
  return std::min(std::max(earned, rank.minRankStep), cap);
}

// [SECTION] building the list

bool LeaderboardLayoutView::PlayerAtTop() const { return m_PlayerRank <= m_LeaderboardData->playerSlotIndex; }

engine::Routine LeaderboardLayoutView::FillLayout(int32_t previousScore, int32_t newScore, std::string playerName,
                                                  Image playerFlag) {
  if (!CreateSlots(previousScore, playerName, playerFlag)) {
    showing_ = false;
    onComplete_ = nullptr;
    Dispose();
    co_return;
  }
  // The content is scrolled after the rows exist, because their height sets the distance, and
  // before the player's row is detached, because that row then keeps the screen position it has
  // here.
  FocusOnSlotIndex(PlayerAtTop() ? 2 : 1);
  if (m_PlayerRank > 1) {
    DetachPlayerSlot();
    co_await LaunchAnimation(previousScore, newScore);
  } else {
    co_await engine::WaitForSecondsRealtime{kTopRankSeconds};
  }
}

// With the player near the top its row heads the list; otherwise it stands at
// playerSlotIndex with the better-ranked players above it.
bool LeaderboardLayoutView::CreateSlots(int32_t previousScore, std::string_view playerName, const Image& playerFlag) {
  const LeaderboardData& data = *m_LeaderboardData;
  m_Slots.reserve(static_cast<size_t>(data.slotCount));
  moving_.reserve(static_cast<size_t>(data.slotCount));
  // With a playerSlotIndex of 3, rank 10 gives a top rank of 7 and puts the player fourth, after
  // 7, 8 and 9. Rank 3 would give 0, so there the player's row comes first.
  const int32_t topRank = PlayerAtTop() ? m_PlayerRank : m_PlayerRank - data.playerSlotIndex;
  for (int32_t i = 0; i < data.slotCount; ++i) {
    const int32_t rank = topRank + i;
    engine::GameObject* copy = engine::Instantiate(m_SlotTemplate, &m_SlotParent->GetTransform());
    LeaderboardPlayerSlot* slot = copy ? copy->GetComponent<LeaderboardPlayerSlot>() : nullptr;
    if (!slot) {
      engine::Log::Error("LeaderboardLayoutView: the row template \"{}\" makes no LeaderboardPlayerSlot; the show "
                         "stops",
                         m_SlotTemplate);
      // This copy never reached m_Slots, so Dispose would not find it.
      if (copy) engine::Destroy(*copy);
      return false;
    }
    // The content height doubles as the cursor for the next row. Starting from 0, with rows 100
    // high and a margin of 10, the rows land at 0, -110 and -220.
    const glm::vec2 at(0.0f, -ParentSlotSizeDelta().y);
    if (rank == m_PlayerRank) {
      slot->Initialize(at, rank, playerName, playerFlag, RankData().GetBackgroundColorsByRank(rank, true),
                       data.GetMedalByRank(rank), true, previousScore);
      // Kept out of m_Slots, whose rows the climb moves and recycles.
      m_PlayerSlot = slot;
    } else {
      InitializeOtherPlayer(*slot, rank, at);
      m_Slots.push_back(slot);
    }
    SetParentSlotSizeDelta(ParentSlotSizeDelta() + glm::vec2(0.0f, slot->Height() + data.margin));
  }
  return true;
}

void LeaderboardLayoutView::InitializeOtherPlayer(LeaderboardPlayerSlot& slot, int32_t rank,
                                                  glm::vec2 anchoredPosition) {
  const std::string name = engine::Services::Publisher().RandomPlayerName();
  // Without a pool the flag is null, and Initialize then disables the flag image.
  const Image flag = m_FlagPool ? m_FlagPool->RandomFlag() : nullptr;
  slot.Initialize(anchoredPosition, rank, name, flag, RankData().GetBackgroundColorsByRank(rank, false),
                  m_LeaderboardData->GetMedalByRank(rank), false, 0);
}

void LeaderboardLayoutView::FocusOnSlotIndex(int32_t indexDelta) {
  engine::UiRect* parent = m_SlotParent.Get();
  if (!parent) return;
  const float rowHeight = !m_Slots.empty() && m_Slots.front() ? m_Slots.front()->Height() : 0.0f;
  // A row height of 100, a margin of 10 and an index of 2 give -220, two places down.
  parent->AnchoredPosition.y = -(rowHeight + Margin()) * static_cast<float>(indexDelta);
}

// The player's row stays where it is on screen, drawn over the rows that scroll under it.
void LeaderboardLayoutView::DetachPlayerSlot() {
  LeaderboardPlayerSlot* player = m_PlayerSlot.Get();
  engine::UiRect* rect = player ? player->LayoutRect() : nullptr;
  if (!rect) return;
  UiScreenSpace::SetParentKeepingPlace(*rect, GetTransform());
  // The count is read after the row has joined the view, so count - 1 is the last place among the
  // children.
  rect->GetTransform().SetSiblingIndex(GetTransform().ChildCount() - 1);
}

}  // namespace game
