/*
 * Sets the value of the player cube on its own object from the stored power level. Level loads and
 * upgrade purchases both lead to Initialize, which recomputes the value instead of adding to it.
 */
#include "game/board/merge_cube.h"

#include "engine/core/game_object.h"
#include "game/economy/incremental_button.h"
#include "game/gameflow/g_mgr.h"
#include "game/persistence/storage.h"

namespace game {

// A stored power of 0 gives 1, so the cube starts one above the stored level.
int32_t MergeCube::StartValue() { return Storage::IncrementalPower_1.Get() + 1; }

void MergeCube::Awake() {
  PlayerCube = GetGameObject().GetComponent<game::PlayerCube>();
  GMgr::OnLevelLoaded.Remove(this, &MergeCube::ResetValues);
  GMgr::OnLevelLoaded.Add(this, &MergeCube::ResetValues);
}

void MergeCube::Start() {
  IncrementalButton::OnAnyUpgradeBoughtEv.Remove(this, &MergeCube::Initialize);
  IncrementalButton::OnAnyUpgradeBoughtEv.Add(this, &MergeCube::Initialize);
}

void MergeCube::OnDestroy() {
  GMgr::OnLevelLoaded.Remove(this, &MergeCube::ResetValues);
  IncrementalButton::OnAnyUpgradeBoughtEv.Remove(this, &MergeCube::Initialize);
}

void MergeCube::Initialize() {
  if (game::PlayerCube* cube = PlayerCube.Get()) cube->Initialize(StartValue(), false);
}

void MergeCube::ResetValues() { Initialize(); }

// Counts up from the cube's present value, not the stored power, so the next Initialize replaces
// the result.
void MergeCube::OnPowerUpgraded() {
  if (game::PlayerCube* cube = PlayerCube.Get()) cube->Initialize(cube->Value + 1, false);
}

}  // namespace game
