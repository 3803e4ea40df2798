#pragma once
// SlotMgr: the board's grid of slots, rebuilt for every level, and every question asked
// about it: rows, columns, neighbours, how full the board is, where a free place is. Slots
// are listed row by row from row 0, each row by rising X, so a slot's index is Y * Width + X;
// the queries still walk the list (boards are tens of slots) so that they answer from what
// is really there. What counts as taken:
//   full row (merge)        — a player cube, a stone or a merge obstacle in every slot;
//   free (IsBoardFull)      — no cube of either side and no obstacle but a multiplier;
//   available (place count) — no cube of either side and no obstacle that blocks placement;
//   taken (player slots)    — any cube or an obstacle that blocks placement (a multiplier
//                             cell without a cube takes a cube, so it is not taken).
// The questions a turn asks walk the slots in place (LiveSlots, RowSlots) and take no heap
// block; GetRow and friends build lists for the callers that keep one.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "game/board/slot.h"
#include "game/board/slot_walk.h"
#include "game/util/scene_singleton.h"

namespace engine {
class Transform;
}

namespace game {

class ComboTextUI;
class CubeSpawner;

class SlotMgr : public SceneSingleton<SlotMgr> {
 public:
  std::vector<engine::Ref<Slot>> Slots;
  // Set in the scene.
  engine::Ref<engine::Transform> SlotParent;
  std::string SlotTemplate;
  // Used by the row merge: the offer is asked for a bonus group and the combo text plays
  // when several rows merge at once.
  engine::Ref<game::CubeSpawner> CubeSpawner;
  engine::Ref<game::ComboTextUI> ComboTextUI;
  // What the board places during play (TrySpawningObstacles).
  std::string ObstacleMultiplierTemplate;
  std::string ObstacleMergeTemplate;
  std::string ObstacleBoxTemplate;
  // Turn counter of the obstacle re-spawning: 0 when the application starts, one more at the
  // end of every turn, never reset (not even between levels).
  static inline int32_t RoundNumber = 0;

  // [SECTION] row merge tuning (slot_mgr_merge.cpp)
  static constexpr float kRagePerMergedRow = 15.0f;
  static constexpr float kColumnStagger = 0.05f;
  static constexpr float kFlightLift = 2.5f;
  static constexpr float kLiftSeconds = 0.25f;
  static constexpr float kGlideStart = 0.15f;
  static constexpr float kGlideSeconds = 0.5f;
  static constexpr float kDropStart = 0.25f;
  static constexpr float kDropSeconds = 0.4f;
  // When the flights of a column have landed, in real time.
  static constexpr float kSparksAfter = 0.65f;
  static constexpr float kSparksHeight = 1.5f;
  static constexpr float kMergeSoundAt = 0.5f;
  static constexpr float kTurnStartAfterMerge = 1.0f;

  ~SlotMgr() override = default;

  // Subscribes the row merge to PlayerDoneEvent and the turn start (StartSpawning) to
  // TurnStartedEvent; OnDestroy removes both.
  void Awake() override;
  // Starts the routine that starts merged turns; a merged turn still waiting when the board
  // was switched off is dropped, as its routine would have been.
  void OnEnable() override;
  void OnDestroy() override;

  // Rebuilds Width x Height slots for LevelLoader::CurrentLevel; slot (x, y) stands at local
  // position (2x, 0, 2y) under SlotParent.
  void SpawnSlots();

  // [SECTION] lookups
  // The slots still there, in list order, walked in place.
  SlotWalk LiveSlots() const { return SlotWalk(Slots); }
  // The live slots of a row by rising X, walked in place.
  SlotWalk RowSlots(int32_t rowID) const { return SlotWalk(Slots, rowID); }
  // Each returns a new list.
  std::vector<Slot*> GetRow(int32_t rowID) const;
  std::vector<Slot*> GetColumn(int32_t columnId) const;
  static Slot* GetSlot(int32_t x, int32_t y);
  // None when the offset leads off the board.
  static Slot* GetSlot(const Slot& relativeSlot, int32_t offsetX, int32_t offsetY);

  // [SECTION] how full the board is
  // Every slot of the board, enemy area included, is taken.
  bool IsBoardFull() const;
  // Every slot of rows 1 to PlayerAllowedHeight - 1 holds a cube or an obstacle that blocks
  // placement: no cube could be placed in the player rows any more.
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

  // [SECTION] turn operations (slot_mgr_merge.cpp)
  // The merge prediction of the drag highlight: the player rows that would be complete with
  // the given slots filled (duplicates count as often as they come), in rising order. Only
  // player cubes and merge obstacles count as filling a slot: a row holding a stone is never
  // predicted, though the real merge counts stones.
  std::vector<int32_t> CanMerge(const std::vector<Slot*>& possibleSlots) const;
  // The same into a list the caller keeps, emptied first: the drag asks it as the group moves.
  void CanMerge(const std::vector<Slot*>& possibleSlots, std::vector<int32_t>& rows) const;
  // At the end of every turn, just before TurnFinishedEvent: from the third turn of the run
  // on, every second turn, at most one new obstacle of each kind the level asks for.
  void TrySpawningObstacles();

  // Row by row from row 0, 0.2 s apart, every player cube on the board (the merge cubes
  // included) sends its value in units. On TurnStartedEvent (slot_mgr_spawning.cpp).
  void StartSpawning();
  // The rage meter's second attack: every player cube on the board sends its units again.
  // Virtual so that a test can stand in for the board and watch when the attack comes.
  virtual void StartSpawningFromDoubleAttack();
  // Launches the rows whose moment has come.
  void LateUpdate() override;

 protected:
  // The row merge asks this: a player cube, a stone or a merge obstacle in every slot of
  // the row. An empty row counts as full.
  bool IsLaneFull(int32_t row) const;

 private:
  void DestroySlots();

  // [SECTION] row merge (slot_mgr_merge.cpp)
  // On PlayerDoneEvent: merges every full player row and starts the turn.
  void TryMerge();
  // Flies every cube of the full row into its column's merge cube.
  void PerformMerge(int32_t row);
  // A merge starts the turn a second later, as a routine on the board would: the merge sound
  // goes now, TurnStartedEvent in the routine step of the first frame whose game time reaches
  // the second. The waits are kept as plain records resumed by one routine that lives as long
  // as the board; a coroutine per merge would take heap blocks every turn.
  void DelayedTurnStart();
  engine::Routine ResumeTurnStarts();
  // Places one obstacle of the template's kind when the board holds fewer than `count`.
  template <class T>
  void TrySpawningObstacle(int32_t count, const std::string& obstacleTemplate);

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
  // Game times (the clock's own doubles, as the routines' waits use) at which merged turns start.
  std::vector<double> turnStartsAt_;
  engine::RoutineHandle turnStarter_;
};

}  // namespace game
