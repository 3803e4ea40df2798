#pragma once
// BigCubesUnlocker: adds larger shapes to the offer as the player progresses. On every level
// load it appends the shapes of each list the stored level count has reached (5, 11, 17) to
// the spawner's large shapes, each at most once; nothing is ever taken away again.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/board/cube_spawner.h"

namespace game {

class BigCubesUnlocker final : public engine::Component {
 public:
  static constexpr int32_t kUnlockLevels[3] = {5, 11, 17};

  std::vector<std::string> UnlockCubes0;
  std::vector<std::string> UnlockCubes1;
  std::vector<std::string> UnlockCubes2;
  engine::Ref<CubeSpawner> _cubeSpawner;

  void Awake() override;
  void OnDestroy() override;
  void UnlockCubes();
};

}  // namespace game
