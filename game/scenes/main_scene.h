#pragma once
// The game scene: every manager, the board, the HUD, the dialog canvas and the loading curtain. Its
// first frame loads the level.

#include <memory>
#include <vector>

#include "game/startup/loading_controller.h"

namespace game {

class Const;
class LevelsData;
struct CameraContent;
struct CubeShapes;
struct EnemyCubeData;

inline constexpr const char* kMainSceneName = LoadingController::NEXT_SCENE_NAME;

// `constants` stays loaded for as long as the scene lives; `levels` is read once at start and
// shared by every load of the scene, so a generated level's draws go on from where they were;
// `shapes` names the offer's cube group templates; `enemyKinds` is the table of special enemy
// kinds the waves draw from; `cameras` the authored camera framing.
void BuildMainScene(std::shared_ptr<Const> constants, std::shared_ptr<LevelsData> levels,
                    std::shared_ptr<const CubeShapes> shapes,
                    std::shared_ptr<const std::vector<EnemyCubeData>> enemyKinds,
                    std::shared_ptr<const CameraContent> cameras);

}  // namespace game
