#include "game/units/units_mgr.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/runtime/runtime.h"
#include "game/audio/vibration_mgr.h"
#include "game/board/player_cube.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/object_scaler.h"
#include "game/pools/game_pool.h"
#include "game/units/hit_punch.h"
#include "game/units/input_mgr.h"
#include "game/units/unit.h"

namespace game {
namespace {

// Frame times are sums of float-sized steps: a wait that lands on a frame still ends there,
// by the same allowance the routines' waits have.
constexpr double kTimeEpsilon = 1e-7;
// The turn's end waits this long after its last unit.
constexpr float kLastUnitHold = 0.25f;

double Now() { return engine::Runtime::Current().GetClock().Time(); }

}  // namespace

// [SECTION] lifecycle

void UnitsMgr::Awake() {
  launches_.reserve(kLaunchCapacity);
  GMgr::PlayerDoneEvent.Add(this, &UnitsMgr::ResetCounter);
}

// The launches stop with their routine when the object is switched off, as routines do; the
// records left from then are dropped when it comes back.
void UnitsMgr::OnEnable() {
  if (resumer_.IsRunning()) return;
  launches_.clear();
  resumer_ = StartRoutine(ResumeLaunches());
}

void UnitsMgr::OnDestroy() { GMgr::PlayerDoneEvent.Remove(this, &UnitsMgr::ResetCounter); }

// [SECTION] counting

void UnitsMgr::ResetCounter() { ExistingUnits = 0; }

void UnitsMgr::OnUnitDied() {
  ExistingUnits -= 1;
  if (ExistingUnits != 0) return;
  if (InputMgr* gate = InputMgr::Instance()) gate->UnitsRunning = true;
  InputMgr::AddInputBlockingEvent(kLastUnitHold);
}

void UnitsMgr::DebugSendArmy(int32_t count) {
  _debugArmyCount = count;
  _debugSendArmy = true;
  GMgr::PlayerDoneEvent.Invoke();
}

// [SECTION] launching

void UnitsMgr::SpawnUnits(PlayerCube& cube, bool doubleAttack) { DelayedSpawning(cube, doubleAttack); }

void UnitsMgr::DelayedSpawning(PlayerCube& cube, bool doubleAttack) {
  Launch launch{&cube, _debugSendArmy ? _debugArmyCount : cube.Value, doubleAttack};
  if (Advance(launch)) launches_.push_back(launch);
}

bool UnitsMgr::Advance(Launch& launch) {
  while (launch.Left > 0) {
    --launch.Left;
    PlayerCube* cube = launch.Cube.Get();
    // No wait after a unit that cannot be sent: a cube gone mid-launch owes the rest at once.
    if (!cube) {
      engine::Log::Error("PlayerCube is null, cant set unit waypoint, aborting");
      continue;
    }
    LaunchUnit(*cube, launch.DoubleAttack);
    launch.WaitUntil = Now() + static_cast<double>(_interval.Seconds);
    return launch.Left > 0;
  }
  return false;
}

engine::Routine UnitsMgr::ResumeLaunches() {
  while (true) {
    co_await engine::NextFrame{};
    const double now = Now();
    // Launches started while this runs wait for their own next frame, as new routines do.
    for (size_t i = 0, n = launches_.size(); i < n; ++i) {
      if (now + kTimeEpsilon < launches_[i].WaitUntil) continue;
      launches_[i].Done = !Advance(launches_[i]);
    }
    std::erase_if(launches_, [](const Launch& launch) { return launch.Done; });
  }
}

void UnitsMgr::LaunchUnit(PlayerCube& cube, bool doubleAttack) {
  GamePool* pool = GamePool::Instance();
  engine::GameObject* copy = pool ? pool->Spawn(_unitName) : nullptr;
  Unit* unit = copy ? copy->GetComponent<Unit>() : nullptr;
  // Without a unit there is nothing to count: the turn must not wait for it.
  if (!unit) return;
  const glm::vec3 from = cube.GetTransform().Position();
  const float x = from.x + engine::Random::Range(-kLaunchSpread, kLaunchSpread);
  unit->Initialize({x, from.y, from.z}, doubleAttack);
  ExistingUnits += 1;
  UnitsLaunched += 1;
  if (ObjectScaler* scaler = cube.punchScaler.Get()) HitPunch::Play(*scaler);
  VibrationMgr::VibrateThrottle(VibrationThrottleType::UnitAction, kLaunchHaptic);
}


}  // namespace game
