// SlotMgr, sending the units: at the start of every turn (and of the rage meter's second
// attack) the board's rows launch from row 0 upward, one row every 0.2 s, and every player
// cube standing in a row when its moment comes sends its value in units up its lane.
//
// The rows keep the timing of a tween sequence with a callback at row x 0.2 s: they count the
// tweens' time (game time times the tween time scale) from the frame the attack starts in,
// row 0 going in that same frame, and each row goes in the first frame that reaches its moment,
// just after the tweens have moved. They are kept as reused records rather than a sequence of
// callbacks, which would take heap blocks every turn.

#include "engine/core/log.h"
#include "engine/runtime/time.h"
#include "engine/tween/tween_manager.h"
#include "engine/runtime/tweens.h"
#include "game/board/player_cube.h"
#include "game/board/slot_mgr.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/level_loader.h"
#include "game/units/units_mgr.h"

namespace game {

void SlotMgr::StartSpawning() { SpawnRows(false); }

void SlotMgr::StartSpawningFromDoubleAttack() { SpawnRows(true); }

// Every attack runs to its end: a new turn that starts while an earlier one still has rows to
// launch does not cut that one short.
void SlotMgr::SpawnRows(bool doubleAttack) {
  RowSchedule* schedule = nullptr;
  for (RowSchedule& candidate : rowSchedules_)
    if (!candidate.Running) schedule = &candidate;
  if (!schedule) schedule = &rowSchedules_.emplace_back();
  schedule->Slots = Slots;
  schedule->Elapsed = 0.0f;
  schedule->NextRow = 0;
  schedule->Rows = LevelLoader::CurrentLevel.Height;
  schedule->DoubleAttack = doubleAttack;
  schedule->Running = true;
}

void SlotMgr::LateUpdate() {
  const float step = engine::Time::DeltaTime() * engine::Tweens::Manager().TimeScale();
  for (RowSchedule& schedule : rowSchedules_) {
    if (!schedule.Running) continue;
    schedule.Elapsed += step;
    while (schedule.NextRow < schedule.Rows &&
           kRowLaunchGap * static_cast<float>(schedule.NextRow) <= schedule.Elapsed)
      LaunchRow(schedule, schedule.NextRow++);
    schedule.Running = schedule.NextRow < schedule.Rows;
  }
}

void SlotMgr::LaunchRow(const RowSchedule& schedule, int32_t row) {
  const GMgr* manager = GMgr::Instance();
  UnitsMgr* units = manager ? manager->UnitsMgr.Get() : nullptr;
  if (!units) {
    engine::Log::Error("SlotMgr: no UnitsMgr on the game manager to send row {}", row);
    return;
  }
  // Whatever stands in the row now sends: a cube placed or merged away since the attack
  // began counts as it is at this moment.
  for (const engine::Ref<Slot>& ref : schedule.Slots) {
    const Slot* slot = ref.Get();
    if (!slot || slot->Y != row) continue;
    if (PlayerCube* cube = slot->OccupyingPlayerCube.Get()) units->DelayedSpawning(*cube, schedule.DoubleAttack);
  }
}

}  // namespace game
