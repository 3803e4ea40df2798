/*
 * Trims the cube group from the back of its list, using the wrapper that Awake looked up and the
 * level width read in Start.
 */
#include "game/levels/bonus_cube_lane.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/levels/level_loader.h"

namespace game {

void BonusCubeLane::Awake() { _cubeWrapper = GetGameObject().GetComponent<CubeWrapper>(); }

void BonusCubeLane::Start() {
  CubeWrapper* wrapper = _cubeWrapper.Get();
  if (!wrapper) return;
  // Clamped before the cast, as a negative width would become a huge size and trim nothing.
  const auto width = static_cast<size_t>(std::max(0, LevelLoader::CurrentLevel.Width));
  while (wrapper->Cubes.size() > width) {
    if (PlayerCube* last = wrapper->Cubes.back().Get()) last->GetGameObject().SetActive(false);
    wrapper->Cubes.pop_back();
  }
}

}  // namespace game
