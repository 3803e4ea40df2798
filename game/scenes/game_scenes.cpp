#include "game/scenes/game_scenes.h"

#include "game/util/const.h"

namespace game {

void RegisterGameScenes(engine::Runtime& runtime) {
  std::shared_ptr<Const> constants = Const::Load();
  engine::SceneManager& scenes = runtime.Scenes();
  scenes.Register(kFirstSceneName, [] { BuildFirstScene(); });
  scenes.Register(kLoadingSceneName, [] { BuildLoadingScene(); });
  scenes.Register(kMainSceneName, [constants] { BuildMainScene(constants); });
}

}  // namespace game
