#include "game/scenes/game_scenes.h"

#include "game/levels/levels_file.h"
#include "game/scenes/board_templates.h"
#include "game/scenes/pool_templates.h"
#include "game/scenes/unit_templates.h"
#include "game/util/const.h"

namespace game {

void RegisterGameScenes(engine::Runtime& runtime) {
  std::shared_ptr<Const> constants = Const::Load();
  auto levels = std::make_shared<LevelsData>(LevelsFile::Load());
  auto shapes = std::make_shared<const CubeShapes>(ShapesFile::Load());
  BoardTemplates::Register(runtime.GetTemplates());
  BoardTemplates::RegisterShapes(runtime.GetTemplates(), *shapes);
  PoolTemplates::Register(runtime.GetTemplates());
  UnitTemplates::Register(runtime.GetTemplates());
  engine::SceneManager& scenes = runtime.Scenes();
  scenes.Register(kFirstSceneName, [] { BuildFirstScene(); });
  scenes.Register(kLoadingSceneName, [] { BuildLoadingScene(); });
  scenes.Register(kMainSceneName, [constants, levels, shapes] { BuildMainScene(constants, levels, shapes); });
}

}  // namespace game
