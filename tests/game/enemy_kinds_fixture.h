#pragma once
// EnemyKindsTest: the enemy board of EnemyBoardTest with the game's real special kinds, the
// game pool filled from the game's own pooled effects, and the game settings (haptics on).
// Helpers place cubes by board coordinates, tell whether a slot still holds its cube, and
// count what the game asked of the haptics and the pool.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/services/recorded_call.h"
#include "game/board/slot.h"
#include "game/board/slot_mgr.h"
#include "game/enemies/enemy_cube.h"
#include "game/pools/game_pool.h"
#include "game/scenes/enemy_effect_templates.h"
#include "game/scenes/enemy_templates.h"
#include "game/scenes/pool_templates.h"
#include "game/util/game_settings.h"
#include "tests/game/enemy_board_fixture.h"

namespace test {

class EnemyKindsTest : public EnemyBoardTest {
 protected:
  EnemyKindsTest() {
    game::EnemyTemplates::RegisterKinds(runtime.GetTemplates());
    game::PoolTemplates::Register(runtime.GetTemplates());
    game::EnemyEffectTemplates::Register(runtime.GetTemplates());
    engine::NewObject("GameSettings").AddComponent<game::GameSettings>();
    pool = &engine::NewObject("GamePool").AddComponent<game::GamePool>();
  }

  game::EnemyCube& Place(int x, int y, int life, std::string_view templateName = game::EnemyTemplates::kEnemyCube) {
    return PlaceEnemy(*game::SlotMgr::GetSlot(x, y), life, life, templateName);
  }
  // The cube standing at (x, y), or null.
  static game::EnemyCube* At(int x, int y) { return game::SlotMgr::GetSlot(x, y)->OccupyingEnemyCube.Get(); }

  // Transient haptics of exactly this intensity and sharpness so far.
  size_t Transients(float intensity) const {
    size_t count = 0;
    for (const engine::RecordedCall& call : haptics->Calls().Named("PlayTransient"))
      count += call.Args == std::vector<std::string>{engine::CallArg(intensity), engine::CallArg(intensity)};
    return count;
  }
  int CopiesOut(std::string_view name) const { return pool->Pool()->CopiesOut(name); }
  // The copies of a pooled template that are out, in the order they were made.
  std::vector<engine::GameObject*> OutCopies(std::string_view name) const {
    std::vector<engine::GameObject*> out;
    for (const game::PoolObject& copy : pool->Pool()->Copies(name))
      if (engine::GameObject* object = copy.gob.Get(); object && !copy.ready) out.push_back(object);
    return out;
  }

  game::GamePool* pool = nullptr;
};

}  // namespace test
