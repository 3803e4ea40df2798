#include "game/devtools/developer_tools.h"

#include "engine/core/game_object.h"

namespace game {

void DeveloperTools::Awake() { GetGameObject().DontDestroyOnLoad(); }

}  // namespace game
