#pragma once
// BonusCubeLane: sits on the bonus cube group and trims it to the current board's width on
// its first frame, so that the group covers exactly one player row. Its template holds at
// least as many cubes as the widest board.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/board/cube_wrapper.h"

namespace game {

class BonusCubeLane final : public engine::Component {
 public:
  void Awake() override;
  void Start() override;

 private:
  engine::Ref<CubeWrapper> _cubeWrapper;
};

}  // namespace game
