/*
 * Adds up the whole board again at each PlayerDoneEvent instead of keeping a running total, so no
 * count has to be kept in step with merges. The subscription lasts from Awake to OnDestroy.
 */
#include "game/hud/unit_counter_ui.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/board/player_cube.h"
#include "game/board/slot.h"
#include "game/board/slot_mgr.h"
#include "game/gameflow/g_mgr.h"

namespace game {

void UnitCounterUI::Awake() {
  _countText = GetGameObject().GetComponent<engine::UiText>();
  // Removing first keeps a single subscription should Awake run again.
  GMgr::PlayerDoneEvent.Remove(this, &UnitCounterUI::UpdateCounter);
  GMgr::PlayerDoneEvent.Add(this, &UnitCounterUI::UpdateCounter);
}

void UnitCounterUI::OnDestroy() { GMgr::PlayerDoneEvent.Remove(this, &UnitCounterUI::UpdateCounter); }

void UnitCounterUI::UpdateCounter() {
  if (engine::UiText* label = _countText.Get()) label->Text = fmt::format("Units:\n{}", CalculateCount());
}

// Summed in 64 bits: a long run of merges and multipliers can grow single values a long way.
int64_t UnitCounterUI::CalculateCount() {
  const SlotMgr* board = SlotMgr::Instance();
  if (!board) return 0;
  int64_t count = 0;
  // Empty slots add nothing: cubes of 4 and 10 with the other slots empty give 14.
  for (const engine::Ref<Slot>& slot : board->Slots)
    if (const Slot* s = slot.Get())
      if (const PlayerCube* cube = s->OccupyingPlayerCube.Get()) count += cube->Value;
  return count;
}

}  // namespace game
