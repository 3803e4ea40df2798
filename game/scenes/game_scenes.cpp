/*
 * Loads the game's shared content once, registers the object templates that scenes draw on, then
 * registers three scene builders by name. Loading comes ahead of registration, so a content file
 * that throws leaves no template or scene half registered. The builders run later, when a scene is
 * opened, and the main scene's builder receives the content loaded here rather than reading it
 * again.
 */
#include "game/scenes/game_scenes.h"

#include <memory>

#include "game/camera/cameras_file.h"
#include "game/camera/themes_file.h"
#include "game/devtools/developer_panel.h"
#include "game/economy/coin_image.h"
#include "game/enemies/enemy_cubes_data.h"
#include "game/levels/levels_file.h"
#include "game/scenes/board_templates.h"
#include "game/scenes/dialog_templates.h"
#include "game/scenes/economy_templates.h"
#include "game/scenes/enemy_effect_templates.h"
#include "game/scenes/enemy_templates.h"
#include "game/scenes/leaderboard_templates.h"
#include "game/scenes/merge_templates.h"
#include "game/scenes/pool_templates.h"
#include "game/scenes/scenery_templates.h"
#include "game/scenes/tutorial_templates.h"
#include "game/scenes/unit_templates.h"
#include "game/util/const.h"
#include "game/util/korvex_constants.h"

namespace game {

void RegisterGameScenes(engine::Runtime& runtime, std::optional<uint32_t> runSeed) {
  std::shared_ptr<Const> constants = Const::Load();
  auto levels = std::make_shared<LevelsData>(LevelsFile::Load());
  // Set before the levels are shared with the main scene's builder; an empty seed is passed on as
  // it is.
  levels->LevelGenerator.SetRunSeed(runSeed);
  auto shapes = std::make_shared<const CubeShapes>(ShapesFile::Load());
  KorvexConstants::Load();
  auto enemyKinds = std::make_shared<const std::vector<EnemyCubeData>>(EnemyCubesData::Load());
  auto cameras = std::make_shared<const CameraContent>(CamerasFile::Load());
  // Needed just for the scenery templates below, so unlike the other content it isn't kept for the
  // main scene.
  const Themes themes = ThemesFile::Load();
  BoardTemplates::Register(runtime.GetTemplates());
  DeveloperPanel::RegisterWidgets(runtime.GetTemplates());
  BoardTemplates::RegisterShapes(runtime.GetTemplates(), *shapes);
  PoolTemplates::Register(runtime.GetTemplates());
  // One coin picture for every template that shows it.
  const std::shared_ptr<const engine::Texture> coin = CoinImage::Make();
  EconomyTemplates::Register(runtime.GetTemplates(), coin);
  EnemyTemplates::Register(runtime.GetTemplates());
  MergeTemplates::Register(runtime.GetTemplates());
  UnitTemplates::Register(runtime.GetTemplates());
  EnemyTemplates::RegisterKinds(runtime.GetTemplates());
  EnemyEffectTemplates::Register(runtime.GetTemplates());
  SceneryTemplates::Register(runtime.GetTemplates(), themes);
  DialogTemplates::Register(runtime.GetTemplates(), coin);
  LeaderboardTemplates::Register(runtime.GetTemplates());
  TutorialTemplates::Register(runtime.GetTemplates());
  engine::SceneManager& scenes = runtime.GetScenes();
  scenes.Register(kFirstSceneName, [] { BuildFirstScene(); });
  scenes.Register(kLoadingSceneName, [] { BuildLoadingScene(); });
  // Captured by value, the shared pointers keep the content alive after this function returns.
  // Each build of the main scene gets the same objects, so changes made to the levels, which
  // aren't const, carry over to the next build.
  scenes.Register(kMainSceneName, [constants, levels, shapes, enemyKinds, cameras] {
    BuildMainScene(constants, levels, shapes, enemyKinds, cameras);
  });
}

}  // namespace game
