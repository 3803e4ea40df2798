/*
 * Copies the running game into a plain snapshot and folds that snapshot into one number. Capture
 * reads the storage and the managers, and leaves the board or enemy part empty when its manager is
 * absent. Of works on the snapshot alone, so a snapshot kept from earlier can be hashed again
 * without the game. The sorting is done during capture, and Of takes the lists in the order it
 * finds them.
 */
#include "game/devtools/state_hash.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/board/merge_cube.h"
#include "game/board/player_cube.h"
#include "game/board/slot.h"
#include "game/board/slot_mgr.h"
#include "game/enemies/enemy_cube.h"
#include "game/enemies/enemy_cube_mgr.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/level_loader.h"
#include "game/levels/obstacle_box.h"
#include "game/levels/obstacle_merge.h"
#include "game/levels/obstacle_multiplier.h"
#include "game/levels/obstacle_stone.h"
#include "game/persistence/storage.h"
#include "game/units/units_mgr.h"

namespace game {
namespace {

// Tries the known obstacle types in turn and writes the matching code. A type not listed here
// leaves the slot at 0, the same as no obstacle, so a new obstacle needs a branch of its own to
// count in the hash. Stone and merge obstacles carry no number and leave ObstacleCount at 0.
void AddObstacle(const BaseObstacle& obstacle, GameStateSnapshot::SlotState& slot) {
  if (dynamic_cast<const ObstacleStone*>(&obstacle)) {
    slot.Obstacle = 1;
  } else if (const auto* box = dynamic_cast<const ObstacleBox*>(&obstacle)) {
    slot.Obstacle = 2;
    slot.ObstacleCount = box->Health;
  } else if (dynamic_cast<const ObstacleMerge*>(&obstacle)) {
    slot.Obstacle = 3;
  } else if (const auto* multiplier = dynamic_cast<const ObstacleMultiplier*>(&obstacle)) {
    slot.Obstacle = 4;
    slot.ObstacleCount = multiplier->Multiplier;
  }
}

void CaptureBoard(GameStateSnapshot& s) {
  if (const SlotMgr* board = SlotMgr::Instance()) {
    for (const Slot* slot : board->LiveSlots()) {
      GameStateSnapshot::SlotState state{.X = slot->X, .Y = slot->Y};
      if (const PlayerCube* cube = slot->OccupyingPlayerCube.Get()) state.CubeValue = cube->Value;
      if (const BaseObstacle* obstacle = slot->Obstacle.Get()) AddObstacle(*obstacle, state);
      state.EnemyHere = slot->OccupyingEnemyCube.Get() != nullptr;
      s.Slots.push_back(state);
    }
    // The default comparison goes through the fields as declared, X and then Y first, so the order
    // of LiveSlots does not reach the hash.
    std::sort(s.Slots.begin(), s.Slots.end());
  }
  if (const LevelLoader* loader = LevelLoader::Instance()) {
    for (const auto& merge : loader->MergeCubes) {
      const MergeCube* cube = merge.Get();
      const PlayerCube* player = cube ? cube->PlayerCube.Get() : nullptr;
      // A missing cube still takes an entry, because the position in the list is the column:
      // values 2, none, 4 become 2, -1, 4. This list must therefore stay unsorted.
      s.MergeValues.push_back(player ? player->Value : -1);
    }
  }
}

void CaptureEnemies(GameStateSnapshot& s) {
  const EnemyCubeMgr* enemies = EnemyCubeMgr::Instance();
  if (!enemies) return;
  for (const auto& ref : enemies->EnemyCubes) {
    const EnemyCube* cube = ref.Get();
    if (!cube) continue;
    GameStateSnapshot::EnemyState state{.Kind = cube->GetGameObject().Name(), .Life = cube->Life(),
                                        .MaxLife = cube->MaxLife};
    // An enemy without a slot keeps -1, -1 and is still recorded.
    if (const Slot* slot = cube->ConnectedSlot.Get()) {
      state.X = slot->X;
      state.Y = slot->Y;
    }
    s.Enemies.push_back(std::move(state));
  }
  // Enemies that share a place are ordered by kind, then by life and full life, so the order of
  // the manager's list does not matter even then.
  std::sort(s.Enemies.begin(), s.Enemies.end());
}

}  // namespace

GameStateSnapshot StateHash::Capture() {
  GameStateSnapshot s;
  s.Level = Storage::LevelTotal.Get();
  s.CoinsSaved = Storage::CurrencyMain();
  s.CoinsThisLevel = GMgr::MoneyEarnedThisRound();
  s.Units = UnitsMgr::ExistingUnits;
  CaptureBoard(s);
  CaptureEnemies(s);
  return s;
}

// The order of these calls is part of the result: moving, adding or dropping one changes the
// hashes, and they no longer match any recorded before.
uint64_t StateHash::Of(const GameStateSnapshot& s) {
  Fnv1a64 h;
  h.AddInt(s.Level);
  h.AddInt(s.CoinsSaved);
  h.AddInt(s.CoinsThisLevel);
  h.AddInt(s.Units);
  // Each list is preceded by its size, so that an entry moving from the end of one list to the
  // start of the next cannot give the same run of numbers.
  h.AddInt(static_cast<int64_t>(s.MergeValues.size()));
  for (const int32_t value : s.MergeValues) h.AddInt(value);
  h.AddInt(static_cast<int64_t>(s.Slots.size()));
  for (const auto& slot : s.Slots) {
    for (const int64_t v : {slot.X, slot.Y, slot.CubeValue, slot.Obstacle, slot.ObstacleCount}) h.AddInt(v);
    h.AddInt(slot.EnemyHere ? 1 : 0);
  }
  h.AddInt(static_cast<int64_t>(s.Enemies.size()));
  for (const auto& enemy : s.Enemies) {
    h.AddInt(enemy.X);
    h.AddInt(enemy.Y);
    h.AddText(enemy.Kind);
    h.AddInt(enemy.Life);
    h.AddInt(enemy.MaxLife);
  }
  return h.Value();
}

}  // namespace game
