#pragma once
// LeaderboardLayoutView: the animated leaderboard the level completed dialog plays after a
// win. A short list of ranked players in which the player's own row, enlarged and held in
// place, climbs past the rows above it while its score counts up; the list scrolls under it,
// rows leaving at the bottom come back at the top with the next better rank, and at the end
// the new rank is shown, celebrated and stored ("LeaderboardPlayerRank"). The other players
// are made up on the spot: a name from the publisher SDK's name pool and a flag from the flag
// pool for each row.
//
// One show (Show, or ShowAsync run as a routine on the view):
//   shown, rows built -> player's row enlarged -> climb -> overtaken rows pushed down ->
//   player's row shrunk -> new rank shown and stored -> pause -> hidden, rows gone ->
//   onComplete.
// A player already at rank 1 sees the list for 1.5 s and nothing is stored. The pauses count
// real time; the rows move by game time; the climb keeps to its time budget in real time,
// finishing the steps it has fallen behind on without moving them (slow frames).
//
// The view hides itself on its first frame. If the show cannot go on (no row template, the
// view switched off or destroyed while it plays), that is one log line and onComplete is not
// called.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "engine/services/flag_pool.h"
#include "engine/time/routine.h"
#include "engine/tween/ease.h"
#include "game/leaderboard/leaderboard_animation_data.h"
#include "game/leaderboard/leaderboard_data.h"
#include "game/leaderboard/leaderboard_player_slot.h"

namespace engine {
class UiRect;
}

namespace game {

class LeaderboardLayoutView final : public engine::Component {
 public:
  using Callback = std::function<void()>;
  using Image = std::shared_ptr<const engine::Texture>;

  static constexpr const char* kPlayerRankKey = "LeaderboardPlayerRank";
  // [SECTION] fixed waits, in real seconds
  static constexpr float kTopRankSeconds = 1.5f;
  static constexpr float kSettleSeconds = 0.3f;
  // The climb's steps shrink towards its start: step i of n gets the time left over (n - i)^1.3.
  static constexpr float kClimbExponent = 1.3f;

  // [SECTION] template fields
  // The scrolling content that holds the rows: its height grows as rows are added, its
  // anchored position scrolls the list.
  engine::Ref<engine::UiRect> m_SlotParent;
  std::string m_SlotTemplate;
  std::shared_ptr<const LeaderboardData> m_LeaderboardData;
  std::shared_ptr<const LeaderboardAnimationData> m_LeaderboardAnimationData;
  // The made-up names come from the publisher SDK's name pool (RandomPlayerName), the flags
  // from this pool.
  std::shared_ptr<engine::FlagPool> m_FlagPool;

  // [SECTION] state of a show
  // The other players' rows, top to bottom.
  std::vector<engine::Ref<LeaderboardPlayerSlot>> m_Slots;
  engine::Ref<LeaderboardPlayerSlot> m_PlayerSlot;
  // The player's rank before the climb.
  int32_t m_PlayerRank = 0;
  // Before and after this show; -1 once disposed.
  int32_t previousRank = -1;
  int32_t newRank = -1;

  glm::vec2 ParentSlotSizeDelta() const;
  void SetParentSlotSizeDelta(glm::vec2 size);

  void Start() override;
  void OnDisable() override;

  // The entry point of the level completed dialog: starts the show and returns at once;
  // onComplete (if set) runs when it has finished. A show still running is stopped first
  // (its onComplete is not called) and this one starts from the beginning.
  void Show(int32_t previousScore, int32_t newScore, std::string playerName, Image playerFlag, Callback onComplete);
  // The whole show; runs as a routine of the view.
  engine::Routine ShowAsync(int32_t previousScore, int32_t newScore, std::string playerName, Image playerFlag);
  bool IsShowing() const { return showing_; }

  // The ranks the player climbs for a total score of newScore, from m_PlayerRank: towards the
  // rank the score stands for, at least minRankStep, at most maxRankStep and never past 1.
  int32_t GetRankEarned(int32_t newScore) const;
  int32_t GetNextRank(int32_t newScore) const { return m_PlayerRank - GetRankEarned(newScore); }

  // Leaderboard analytics: the publisher takes none, so these report nothing.
  void SendShowLeaderboardEvent() {}
  void SendHideLeaderboardEvent() {}
  void SendEvent(std::string_view /*eventName*/) {}

 private:
  // [SECTION] the show's steps
  engine::Routine FillLayout(int32_t previousScore, int32_t newScore, std::string playerName, Image playerFlag);
  bool CreateSlots(int32_t previousScore, std::string_view playerName, const Image& playerFlag);
  void InitializeOtherPlayer(LeaderboardPlayerSlot& slot, int32_t rank, glm::vec2 anchoredPosition);
  void FocusOnSlotIndex(int32_t indexDelta);
  void DetachPlayerSlot();
  engine::Routine LaunchAnimation(int32_t previousScore, int32_t newScore);
  engine::Routine ScalePlayerSlot(float scale, float duration);
  engine::Routine ProcessSlotsAndScoreIncrease(int32_t currentScore, int32_t finalScore, engine::Ease ease,
                                               int32_t rankStep, float duration);
  engine::Routine MoveSlotsDownTogether(float duration);
  void SwitchLastSlotIndex();
  engine::Routine MoveLastSlots(int32_t newPlayerRank);
  void RefreshPlayerRank(int32_t newPlayerRank);
  void Hide();
  void Dispose();
  void Complete();

  // With its data and row parent set; otherwise one log line.
  bool CanShow() const;
  // The player's row heads the list (no better-ranked rows to fill the places above it).
  bool PlayerAtTop() const;
  float Margin() const { return m_LeaderboardData->margin; }
  const LeaderboardRankData& RankData() const { return m_LeaderboardData->LeaderboardRankData; }

  bool showing_ = false;
  engine::RoutineHandle show_;
  Callback onComplete_;
  // The content's height before the rows went in, given back when they go.
  float emptyParentHeight_ = 0.0f;
  // The row moves of one climb step, reused from step to step.
  std::vector<engine::RoutineHandle> moving_;
};

}  // namespace game
