/*
 * Fills in one leaderboard row and animates it. Initialize rewrites the whole row, while Refresh
 * changes only what depends on the rank; both go through SetRank, SetColors and SetMedal, which
 * skip parts the template has not set. Placement goes through LayoutRect, whose result is cached.
 * The animation methods start routines on the row that note the current value, blend towards the
 * target by elapsed game time and finish by writing the target itself.
 */
#include "game/leaderboard/leaderboard_player_slot.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/runtime/time.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace game {
namespace {

// Writes prefix + value into the label in place: a recycled row costs no new text.
void WriteNumber(engine::UiText* label, std::string_view prefix, int32_t value) {
  if (!label) return;
  // An int32_t takes at most 11 characters with its sign, which leaves 13 for the prefix. The copy
  // of the prefix is not bounded, so a longer one must not be passed.
  std::array<char, 24> buffer{};
  char* end = std::copy(prefix.begin(), prefix.end(), buffer.data());
  end = std::to_chars(end, buffer.data() + buffer.size(), value).ptr;
  label->Text.assign(buffer.data(), end);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

template <class T>
void SetObjectActive(const engine::Ref<T>& component, bool active) {
  if (T* c = component.Get()) c->GetGameObject().SetActive(active);
}

}  // namespace

// [SECTION] properties

engine::UiRect* LeaderboardPlayerSlot::LayoutRect() {
  // The lookup is repeated whenever the cached reference is empty.
  if (!m_LayoutRect) m_LayoutRect = GetGameObject().GetComponent<engine::UiRect>();
  return m_LayoutRect.Get();
}

float LeaderboardPlayerSlot::Height() {
  const engine::UiRect* rect = LayoutRect();
  return rect ? rect->SizeDelta.y : 0.0f;
}

glm::vec2 LeaderboardPlayerSlot::AnchoredPosition() {
  const engine::UiRect* rect = LayoutRect();
  return rect ? rect->AnchoredPosition : glm::vec2(0.0f);
}

void LeaderboardPlayerSlot::SetAnchoredPosition(glm::vec2 position) {
  if (engine::UiRect* rect = LayoutRect()) rect->AnchoredPosition = position;
}

void LeaderboardPlayerSlot::SetRank(int32_t rank) {
  m_Rank = rank;
  WriteNumber(m_RankTxt.Get(), "#", rank);
}

// [SECTION] contents

void LeaderboardPlayerSlot::Initialize(glm::vec2 anchoredPosition, int32_t rank, std::string_view name,
                                       const Image& flag, const LeaderboardBackgroundColors& colors,
                                       const Image& medal, bool showScore, int32_t score) {
  // Every part is written again because a recycled row still carries the previous player's
  // contents.
  SetAnchoredPosition(anchoredPosition);
  SetRank(rank);
  if (engine::UiImage* icon = m_FlagIcon.Get()) {
    if (flag) icon->Sprite = flag;
    // Only the image is disabled, so the old sprite may stay in it unseen; the flag's object
    // itself is switched on below.
    icon->SetEnabled(flag != nullptr);
  }
  if (engine::UiText* label = m_PlayerName.Get()) label->Text.assign(name);
  SetColors(colors);
  WriteNumber(m_Score.Get(), "", score);
  SetObjectActive(m_Score, showScore);
  SetActive(m_Outline, showScore);
  SetMedal(medal);
  SetObjectActive(m_FlagIcon, true);
  // Effects switched on by an earlier OnValidation would otherwise show on the reused row.
  for (const auto& effect : m_FXValidation) SetActive(effect, false);
}

void LeaderboardPlayerSlot::Refresh(int32_t rank, const LeaderboardBackgroundColors& colors, const Image& medal) {
  SetRank(rank);
  SetColors(colors);
  SetMedal(medal);
}

void LeaderboardPlayerSlot::UpdateScore(int32_t score) { WriteNumber(m_Score.Get(), "", score); }

void LeaderboardPlayerSlot::OnValidation() {
  for (const auto& effect : m_FXValidation) SetActive(effect, true);
}

void LeaderboardPlayerSlot::MoveSlotDown(float margin) {
  const glm::vec2 at = AnchoredPosition();
  // A row at -220 with height 100 and margin 10 goes to -330. The climb's animated step uses the
  // same distance, so rows moved either way keep their spacing.
  SetAnchoredPosition({at.x, at.y - (Height() + margin)});
}

void LeaderboardPlayerSlot::SetColors(const LeaderboardBackgroundColors& colors) {
  if (engine::UiImage* background = m_Background.Get()) background->Color = colors.backgroundColor;
  if (engine::UiImage* rankBackground = m_RankBackground.Get()) rankBackground->Color = colors.rankBackgroundColor;
}

// The medal shows exactly when there is one; a row that has a medal image keeps its rank text
// shown over it.
void LeaderboardPlayerSlot::SetMedal(const Image& medal) {
  engine::UiImage* image = m_Medal.Get();
  if (!image) return;
  // Without a medal the object is hidden and the previous sprite left in place.
  image->GetGameObject().SetActive(medal != nullptr);
  SetObjectActive(m_RankTxt, true);
  if (medal) image->Sprite = medal;
}

// [SECTION] animations

engine::RoutineHandle LeaderboardPlayerSlot::MoveAnchoredPosition(glm::vec2 finalAnchoredPosition, float duration) {
  // The handle lets the climb start every row's move before waiting for the first. A row should
  // have one move at a time, since two would both write its position.
  return StartRoutine(MoveRoutine(finalAnchoredPosition, duration));
}

engine::RoutineHandle LeaderboardPlayerSlot::Scale(glm::vec3 finalScale, float duration) {
  return StartRoutine(ScaleRoutine(finalScale, duration));
}

void LeaderboardPlayerSlot::ChangeRank(int32_t rank, bool animate, float duration) {
  StartRoutine(ChangeRankRoutine(rank, animate, duration));
}

engine::Routine LeaderboardPlayerSlot::MoveRoutine(glm::vec2 target, float duration) {
  const glm::vec2 start = AnchoredPosition();
  // From 0 to -110 over 0.5 s with frames of 0.125 s, the loop writes 0, -27.5, -55 and -82.5. A
  // duration of 0 or less skips it, so the division never sees a zero.
  for (float t = 0.0f; t < duration; t += engine::Time::DeltaTime()) {
    SetAnchoredPosition(start + (target - start) * std::clamp(t / duration, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
  // The loop ends without writing the last position. Without this line the row would stop short,
  // and the next step would start from the wrong place.
  SetAnchoredPosition(target);
}

engine::Routine LeaderboardPlayerSlot::ScaleRoutine(glm::vec3 target, float duration) {
  engine::Transform& transform = GetTransform();
  // Taken from the current scale, so the shrink at the end of the climb starts from the enlarged
  // size.
  const glm::vec3 start = transform.LocalScale();
  for (float t = 0.0f; t < duration; t += engine::Time::DeltaTime()) {
    transform.SetLocalScale(start + (target - start) * std::clamp(t / duration, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
  transform.SetLocalScale(target);
}

engine::Routine LeaderboardPlayerSlot::ChangeRankRoutine(int32_t rank, bool animate, float duration) {
  // Saved up front because SetRank overwrites m_Rank on each pass, and Rank() returns those
  // in-between values while the count runs.
  const float previous = static_cast<float>(m_Rank);
  const float change = static_cast<float>(rank) - previous;
  for (float t = 0.0f; animate && t < duration; t += engine::Time::DeltaTime()) {
    // Counting from 10 to 6, a quarter of the time gives 9 and half gives 8; rounding keeps the
    // text on whole ranks.
    SetRank(static_cast<int32_t>(std::nearbyint(previous + change * std::clamp(t / duration, 0.0f, 1.0f))));
    co_await engine::NextFrame{};
  }
  SetRank(rank);
}

}  // namespace game
