#pragma once
// UnitsMgr: launches the marching units of the player's cubes and counts the ones alive, so
// that the turn (and the end-of-level dialog) can wait for the last of them.
//
// Every cube's launch is one DelayedSpawning: a unit, then a wait of 0.03 s of game time, and
// so on until the cube has sent its value. The launches behave as routines on this manager
// (the first unit leaves at once, each wait ends in the routine step of the first later frame
// whose game time reaches it, and they stop when the manager's object goes or is switched
// off), but they are kept as plain records resumed by one routine that lives as long as the
// manager: a coroutine per cube would take a heap block every turn, and turns allocate nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"

namespace game {

class PlayerCube;

class UnitsMgr final : public engine::Component {
 public:
  // [SECTION] tuning
  // Units leave a cube this far either side of its centre: a column 1.5 wide.
  static constexpr float kLaunchSpread = 0.75f;
  static constexpr float kLaunchHaptic = 0.25f;
  // Launches of one turn that can wait at once without the list growing: every cube of the
  // largest board, twice (a second attack overlapping the normal one).
  static constexpr size_t kLaunchCapacity = 160;

  // [SECTION] scene fields
  // Kept for the scene author; units come from the game pool by name.
  std::string UnitTemplate;
  // Once set, every cube sends _debugArmyCount units instead of its value; never cleared.
  bool _debugSendArmy = false;
  int32_t _debugArmyCount = 25;

  // [SECTION] statics
  // Units alive; 0 when the application starts.
  static inline int32_t ExistingUnits = 0;
  // Every unit launched since the application started: the run's tally (the bot reports it).
  static inline int64_t UnitsLaunched = 0;
  // The wait between two units of one cube, shared by every launch.
  static constexpr engine::WaitForSeconds _interval{0.03f};
  // The game pool entry of a unit.
  static constexpr const char* _unitName = "Unit";

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // [SECTION] operations
  // At every placement, before any unit of the new turn leaves.
  void ResetCounter();
  // Sends the cube's units (its Value when this starts, or the debug army), one every 0.03 s.
  // A cube that is gone before it has sent them all logs one error line per unit it still owed.
  void DelayedSpawning(PlayerCube& cube, bool doubleAttack);
  void SpawnUnits(PlayerCube& cube, bool doubleAttack);
  // Once for every unit that leaves play; the last one holds the turn's end for 0.25 s.
  static void OnUnitDied();
  // Developer tools: a turn without a placement in which every cube sends `count` units.
  void DebugSendArmy(int32_t count);

  // Cubes still sending units.
  size_t LaunchesRunning() const { return launches_.size(); }

 private:
  struct Launch {
    engine::Ref<PlayerCube> Cube;
    int32_t Left = 0;
    bool DoubleAttack = false;
    // Game time at which the wait after the last unit ends (the clock's own double, as the
    // routines' waits use).
    double WaitUntil = 0.0;
    bool Done = false;
  };

  // Runs the launch on to its next wait; false once it has no unit left to send.
  bool Advance(Launch& launch);
  void LaunchUnit(PlayerCube& cube, bool doubleAttack);
  engine::Routine ResumeLaunches();

  std::vector<Launch> launches_;
  engine::RoutineHandle resumer_;
};

}  // namespace game
