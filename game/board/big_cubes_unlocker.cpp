/*
 * Stays subscribed to level loads while the component lives and merges the unlocked shape lists
 * into the spawner's.
 */
#include "game/board/big_cubes_unlocker.h"

#include <algorithm>

#include "game/gameflow/g_mgr.h"
#include "game/persistence/storage.h"

namespace game {
namespace {

// The search covers shapes added a moment ago, so a repeat within the incoming list is dropped
// too.
void AddMissing(std::vector<std::string>& into, const std::vector<std::string>& shapes) {
  for (const std::string& shape : shapes)
    if (std::find(into.begin(), into.end(), shape) == into.end()) into.push_back(shape);
}

}  // namespace

void BigCubesUnlocker::Awake() {
  // Removing first keeps a repeated Awake from subscribing twice.
  GMgr::OnLevelLoaded.Remove(this, &BigCubesUnlocker::UnlockCubes);
  GMgr::OnLevelLoaded.Add(this, &BigCubesUnlocker::UnlockCubes);
}

void BigCubesUnlocker::OnDestroy() { GMgr::OnLevelLoaded.Remove(this, &BigCubesUnlocker::UnlockCubes); }

void BigCubesUnlocker::UnlockCubes() {
  CubeSpawner* spawner = _cubeSpawner.Get();
  if (!spawner) return;
  const int32_t levelTotal = Storage::LevelTotal.Get();
  const std::vector<std::string>* lists[3] = {&UnlockCubes0, &UnlockCubes1, &UnlockCubes2};
  // The lists add up: a total of 12 brings in lists 0 and 1 but not 2.
  for (size_t i = 0; i < 3; ++i)
    if (levelTotal >= kUnlockLevels[i]) AddMissing(spawner->LargeCubeTemplates, *lists[i]);
}

}  // namespace game
