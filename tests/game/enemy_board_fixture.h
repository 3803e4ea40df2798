#pragma once
// EnemyBoardTest: a board of the game's own slot, cube and enemy templates on small authored
// levels, the Const asset, and a game manager that ends levels but never loads one by itself
// (disabled, so its first frame starts no loading routine). Levels are loaded by index with
// the stored level count and difficulty the test gives.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/runtime/scene_api.h"
#include "engine/render/material.h"
#include "game/board/slot.h"
#include "game/board/slot_mgr.h"
#include "game/enemies/enemy_cube.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/level_loader.h"
#include "game/persistence/storage.h"
#include "game/scenes/board_templates.h"
#include "game/scenes/enemy_templates.h"
#include "game/util/const.h"
#include "game/util/scriptable_references.h"
#include "tests/game/game_services_fixture.h"

namespace test {

// Names a parameterised case after its Name field.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& param) {
  return param.param.Name;
}

class EnemyBoardTest : public GameServicesTest {
 protected:
  EnemyBoardTest() {
    game::BoardTemplates::Register(runtime.GetTemplates());
    game::EnemyTemplates::Register(runtime.GetTemplates());
    engine::NewObject("ScriptableReferences").AddComponent<game::ScriptableReferences>(game::Const::Load());
    engine::GameObject& slots = engine::NewObject("Board");
    board = &engine::NewObject("SlotMgr").AddComponent<game::SlotMgr>();
    board->SlotParent = &slots.GetTransform();
    board->SlotTemplate = game::BoardTemplates::kSlot;
    loader = &engine::NewObject("LevelLoader").AddComponent<game::LevelLoader>();
    loader->LevelsData = levels;
    loader->ObstacleTemplates = game::BoardTemplates::ObstacleNames();
    loader->MergeCubeTemplate = game::BoardTemplates::kMergeCube;
    manager = &engine::NewObject("GameManager").AddComponent<game::GMgr>();
    manager->SetEnabled(false);
  }

  // An authored level drawn as it reads on screen, top row first, merge row last; `tune`
  // sets its enemy tuning.
  int AddLevel(std::vector<std::string> rowsTopFirst, int playerAllowedHeight,
               const std::function<void(game::Level&)>& tune = {}) {
    game::Level level;
    level.SetLayout(rowsTopFirst);
    level.PlayerAllowedHeight = playerAllowedHeight;
    if (tune) tune(level);
    authored.push_back(level);
    levels->LoadLevels(authored);
    return static_cast<int>(authored.size()) - 1;
  }
  // An empty board: `width` columns, `height` rows.
  int AddEmptyLevel(int width, int height, int playerAllowedHeight,
                    const std::function<void(game::Level&)>& tune = {}) {
    return AddLevel(std::vector<std::string>(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.')),
                    playerAllowedHeight, tune);
  }

  void Load(int index, int levelTotal = 0, float difficulty = 0.0f) {
    game::Storage::LevelTotal.Set(levelTotal);
    game::Storage::DifficultyLevel.Set(difficulty);
    loader->LoadLevel(index);
  }

  // Registers each name as a normal enemy cube, so that a test can tell the kinds apart by
  // their objects' names while the special kinds are still to come.
  void RegisterStandIns(std::initializer_list<std::string_view> names) {
    auto material = game::EnemyTemplates::MakeBodyMaterial();
    for (std::string_view name : names)
      runtime.GetTemplates().Register(std::string(name), [material](engine::GameObject& root) {
        game::EnemyTemplates::BuildNormal(root, material);
      });
  }

  // A cube of `templateName` standing in `slot`, connected both ways and initialised.
  game::EnemyCube& PlaceEnemy(game::Slot& slot, int life, int maxLife,
                              std::string_view templateName = game::EnemyTemplates::kEnemyCube) {
    engine::GameObject* object = engine::Instantiate(templateName, slot.GetTransform().Position());
    game::EnemyCube& cube = *object->GetComponent<game::EnemyCube>();
    cube.ConnectedSlot = &slot;
    slot.OnEnemyCubePlaced(&cube);
    cube.Initialize(life, maxLife);
    return cube;
  }

  // The enemy cubes standing in row `y`, left to right (none where a slot is empty).
  static std::vector<game::EnemyCube*> RowCubes(int y) {
    std::vector<game::EnemyCube*> cubes;
    for (const game::Slot* slot : game::SlotMgr::Instance()->GetRow(y))
      if (game::EnemyCube* cube = slot->OccupyingEnemyCube.Get()) cubes.push_back(cube);
    return cubes;
  }

  std::shared_ptr<game::LevelsData> levels = std::make_shared<game::LevelsData>();
  std::vector<game::Level> authored;
  game::SlotMgr* board = nullptr;
  game::LevelLoader* loader = nullptr;
  game::GMgr* manager = nullptr;
};

}  // namespace test
