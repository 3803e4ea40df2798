#pragma once
// LeaderboardPlayerSlot: one row of the animated leaderboard — rank text, medal, flag, name,
// score, two background colours, an outline and celebration effects. LeaderboardLayoutView
// makes the rows from a template, initialises them, recycles them with new ranks and moves
// them; the row offers its own frame-by-frame move, scale and rank count as routines the
// view can wait for (co_await the handle they return).
//
// The row is anchored to a point vertically, so its height is its SizeDelta.y. Reads and
// writes through a rectangle that has gone are ignored (height and position read as 0).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "engine/time/routine.h"
#include "game/leaderboard/leaderboard_background_colors.h"

namespace engine {
class GameObject;
class UiImage;
class UiRect;
class UiText;
}  // namespace engine

namespace game {

class LeaderboardPlayerSlot final : public engine::Component {
 public:
  using Image = std::shared_ptr<const engine::Texture>;

  // [SECTION] template fields
  engine::Ref<engine::UiText> m_RankTxt;
  engine::Ref<engine::UiImage> m_FlagIcon;
  engine::Ref<engine::UiText> m_PlayerName;
  // The score and the outline show on the player's row only.
  engine::Ref<engine::UiText> m_Score;
  engine::Ref<engine::UiImage> m_Background;
  engine::Ref<engine::UiImage> m_RankBackground;
  engine::Ref<engine::GameObject> m_Outline;
  engine::Ref<engine::UiImage> m_Medal;
  // Hidden until the player's new rank is validated.
  std::vector<engine::Ref<engine::GameObject>> m_FXValidation;

  // [SECTION] properties
  float Height();
  glm::vec2 AnchoredPosition();
  void SetAnchoredPosition(glm::vec2 position);
  int32_t Rank() const { return m_Rank; }
  // Also writes the rank text: 12 shows "#12".
  void SetRank(int32_t rank);
  // The row's rectangle, looked up once.
  engine::UiRect* LayoutRect();

  // A row made or recycled: its place, rank, name, flag (none disables the flag image),
  // colours and medal; the score and outline shown when `showScore`; every celebration
  // effect hidden.
  void Initialize(glm::vec2 anchoredPosition, int32_t rank, std::string_view name, const Image& flag,
                  const LeaderboardBackgroundColors& colors, const Image& medal, bool showScore, int32_t score);
  // A new rank with its colours and medal, the rest kept.
  void Refresh(int32_t rank, const LeaderboardBackgroundColors& colors, const Image& medal);
  void UpdateScore(int32_t score);
  // Shows the celebration effects.
  void OnValidation();
  // One row's height and `margin` lower, at once.
  void MoveSlotDown(float margin);

  // [SECTION] animations: advanced once per frame by the frame's game time, ending exactly
  // on the target; a duration of 0 or less gets there at once, with no frame in between.
  engine::RoutineHandle MoveAnchoredPosition(glm::vec2 finalAnchoredPosition, float duration);
  engine::RoutineHandle Scale(glm::vec3 finalScale, float duration);
  // Counts the rank text to `rank` when `animate`; not waited for.
  void ChangeRank(int32_t rank, bool animate, float duration);

 private:
  void SetMedal(const Image& medal);
  void SetColors(const LeaderboardBackgroundColors& colors);
  engine::Routine MoveRoutine(glm::vec2 target, float duration);
  engine::Routine ScaleRoutine(glm::vec3 target, float duration);
  engine::Routine ChangeRankRoutine(int32_t rank, bool animate, float duration);

  int32_t m_Rank = 0;
  engine::Ref<engine::UiRect> m_LayoutRect;
};

}  // namespace game
