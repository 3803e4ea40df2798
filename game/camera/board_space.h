#pragma once
// BoardSpace: the space the level's corners and the authored camera and scenery positions are
// given in. It is the world moved so that the board's near-left corner is (0.5, 0, 0): slot
// (x, y) stands at world (2x, 0, 2y) and spans the 2 units around it, so that corner lies at
// world (-1, 0, -1), the first column's centre at board x 1.5 and the board's centre at board
// x Width + 0.5 (the middle of the corners).

#include <glm/vec3.hpp>

namespace game {

struct BoardSpace {
  // Where board space's origin lies in the world.
  static constexpr glm::vec3 kOrigin{-1.5f, 0.0f, -1.0f};
  // The first column's centre, in board space.
  static constexpr float kFirstColumnX = 1.5f;

  static constexpr glm::vec3 ToWorld(glm::vec3 board) { return board + kOrigin; }
  static constexpr glm::vec3 FromWorld(glm::vec3 world) { return world - kOrigin; }
};

}  // namespace game
