/*
 * Works out where the offer rests and the box it fills, from the board's width, the reach of its
 * cells and the camera's tilt. It keeps no state.
 */
#include "game/camera/offer_rest.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "game/board/cube_wrapper.h"
#include "game/levels/level.h"

namespace game {
namespace {

// Slots stand 2 units apart and are 2 units wide; a cell of a resting group takes half a slot.
constexpr float kSlotSize = 2.0f;
constexpr float kCell = kSlotSize * CubeWrapper::kRestScale;

}  // namespace

glm::vec3 OfferRest::Position(const Level& level, const CubeShapes::CellSpan& cells, float pitchDegrees) {
  const float farthestCell = static_cast<float>(cells.High.y) * kCell + kCell * 0.5f;
  // The ground depth hidden behind something kOfferHeight tall: about 0.94 at 58 degrees, more at
  // a flatter tilt. The floor of 1 degree avoids dividing by zero.
  const float numberReach = kOfferHeight / std::tan(glm::radians(std::max(pitchDegrees, 1.0f)));
  // For width 4, x is 3, the middle of columns at 0 to 6.
  return {kSlotSize * 0.5f * static_cast<float>(level.Width - 1), 0.0f,
          -kSlotSize * 0.5f - kOfferGap - farthestCell - numberReach};
}

void OfferRest::Bounds(glm::vec3 rest, const CubeShapes::CellSpan& cells, float left, float right, glm::vec3& min,
                       glm::vec3& max) {
  // Cells are measured from their centres, hence the extra half cell on both sides.
  const glm::vec2 low = glm::vec2(cells.Low) * kCell - kCell * 0.5f;
  const glm::vec2 high = glm::vec2(cells.High) * kCell + kCell * 0.5f;
  min = {std::max(rest.x + low.x, left), 0.0f, rest.z + low.y};
  max = {std::min(rest.x + high.x, right), kOfferHeight, rest.z + high.y};
}

}  // namespace game
