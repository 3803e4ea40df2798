#pragma once
// OfferRest: where the offered group rests for a board — under the middle of the board,
// below the merge row, with room for the farthest-reaching shape the offer has, so that no
// resting group ever covers a slot.

#include <glm/vec3.hpp>

#include "game/board/shapes_file.h"

namespace game {

class Level;

struct OfferRest {
  // World units between the merge row's near edge and the offer's farthest cube.
  static constexpr float kOfferGap = 0.5f;
  // How tall an offered cube at rest stands with its (larger) number, in world units.
  static constexpr float kOfferHeight = 1.5f;

  // The rest point for `level` (world), seen from a camera tilted `pitchDegrees` down: the
  // farthest cell's number, seen from above at that tilt, stays kOfferGap short of the board.
  static glm::vec3 Position(const Level& level, const CubeShapes::CellSpan& cells, float pitchDegrees);
  // The resting offer's box around its rest point (min and max corners, world), kept within
  // [left, right] sideways: no shape reaches past the board's columns (the widest, the bonus
  // row, is trimmed to the board).
  static void Bounds(glm::vec3 rest, const CubeShapes::CellSpan& cells, float left, float right, glm::vec3& min,
                     glm::vec3& max);
};

}  // namespace game
