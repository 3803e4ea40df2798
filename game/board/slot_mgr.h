#pragma once
// SlotMgr: the board's grid of slots, rebuilt for every level, and every question asked
// about it: rows, columns, neighbours, how full the board is, where a free place is. Slots
// are listed row by row from row 0, each row by rising X, so a slot's index is Y * Width + X;
// the queries still walk the list (boards are tens of slots) so that they answer from what
// is really there. What counts as taken:
//   full row (merge)        — a player cube, a stone or a merge obstacle in every slot;
//   free (IsBoardFull)      — no cube of either side and no obstacle but a multiplier;
//   available (place count) — no cube of either side and no obstacle that blocks placement;
//   taken (player slots)    — any cube or any obstacle.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/board/slot.h"
#include "game/util/scene_singleton.h"

namespace engine {
class Transform;
}

namespace game {

class SlotMgr : public SceneSingleton<SlotMgr> {
 public:
  std::vector<engine::Ref<Slot>> Slots;
  // Set in the scene.
  engine::Ref<engine::Transform> SlotParent;
  std::string SlotTemplate;
  // Turn counter of the obstacle re-spawning.
  static inline int32_t RoundNumber = 0;

  ~SlotMgr() override = default;

  // Subscribes the turn start (StartSpawning) to TurnStartedEvent; OnDestroy removes it.
  void Awake() override;
  void OnDestroy() override;

  // Rebuilds Width x Height slots for LevelLoader::CurrentLevel; slot (x, y) stands at local
  // position (2x, 0, 2y) under SlotParent.
  void SpawnSlots();

  // [SECTION] lookups; each returns a new list
  std::vector<Slot*> GetRow(int32_t rowID) const;
  std::vector<Slot*> GetColumn(int32_t columnId) const;
  static Slot* GetSlot(int32_t x, int32_t y);
  // None when the offset leads off the board.
  static Slot* GetSlot(const Slot& relativeSlot, int32_t offsetX, int32_t offsetY);

  // [SECTION] how full the board is
  // Every slot of the board, enemy area included, is taken.
  bool IsBoardFull() const;
  // Every slot of rows 1 to PlayerAllowedHeight - 1 holds a cube or an obstacle.
  bool AreAllPlayerSlotsTaken() const;
  // Some player row (1 to PlayerAllowedHeight - 1) has nothing at all on it.
  bool IsAnyPlayerRowEmpty() const;
  int32_t GetAvailablePlaceCount() const;
  // Uniform among the empty slots strictly above row 1 and inside the player rows.
  Slot* GetRandomFreeSlot() const;
  // The slots of the player area (rows 0 to PlayerAllowedHeight - 1), row by row, that hold
  // an enemy cube: what a revive clears.
  std::vector<Slot*> GetSlotsToDestroyRevive() const;

  // Removes the player's own cubes (not killed); the merge cubes stay for the loader.
  void DeletePlayerCubes();

  // [SECTION] the turn (slot_mgr_spawning.cpp)
  // Row by row from row 0, 0.2 s apart, every player cube on the board (the merge cubes
  // included) sends its value in units. On TurnStartedEvent.
  void StartSpawning();
  // The rage meter's second attack: every player cube on the board sends its units again.
  // Virtual so that a test can stand in for the board and watch when the attack comes.
  virtual void StartSpawningFromDoubleAttack();
  // New obstacles at the end of a turn, just before TurnFinishedEvent.
  void TrySpawningObstacles();
  // Launches the rows whose moment has come.
  void LateUpdate() override;

 protected:
  // The row merge asks this: a player cube, a stone or a merge obstacle in every slot of
  // the row. An empty row counts as full.
  bool IsLaneFull(int32_t row) const;

 private:
  std::vector<Slot*> LiveSlots() const;
  void DestroySlots();

  // [SECTION] sending the units (slot_mgr_spawning.cpp)
  static constexpr float kRowLaunchGap = 0.2f;
  // One attack's rows: the board as it stood when the attack started, and how far along the
  // attack is on the tweens' clock. Kept and reused, so starting a turn allocates nothing.
  struct RowSchedule {
    std::vector<engine::Ref<Slot>> Slots;
    float Elapsed = 0.0f;
    int32_t NextRow = 0;
    int32_t Rows = 0;
    bool DoubleAttack = false;
    bool Running = false;
  };
  void SpawnRows(bool doubleAttack);
  void LaunchRow(const RowSchedule& schedule, int32_t row);
  std::vector<RowSchedule> rowSchedules_;
};

}  // namespace game
