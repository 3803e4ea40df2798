#pragma once
// CubeWrapper: one offered group of player cubes with fixed offsets, dragged as one piece,
// tested against the board and finally dissolved into the slots it covers. The cube with
// offsets (0, 0) lands on the slot under TouchPoint; every other cube lands OffsetX columns
// and OffsetY rows away from it.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/board/player_cube.h"

namespace engine {
class Transform;
}

namespace game {

class Slot;

class CubeWrapper final : public engine::Component {
 public:
  // An offered group rests at half size and is shown at full size while dragged.
  static constexpr float kRestScale = 0.5f;
  // How much larger than on the board the numbers of a resting group are drawn, so that they
  // stay readable at half size; they shrink back as the group grows to full size.
  static constexpr float kRestLabelBoost = 1.6f;

  engine::Ref<engine::Transform> TouchPoint;
  std::vector<engine::Ref<PlayerCube>> Cubes;
  // While on offer and free to be picked up.
  bool IsDraggable = false;

  // Every cube of the group shows the same value.
  void Initialize(int32_t value);
  // Refused when any cube would land off the board, on any cube, in the enemy area or on an
  // obstacle that blocks placement.
  bool CanPlaceCube(const Slot* originalSlot) const;
  // The same question for a shape given as its cubes' offsets (a template not yet made).
  static bool CanPlaceShape(const std::vector<glm::ivec2>& offsets, const Slot* originalSlot);
  // The offsets of the live cubes, in list order.
  std::vector<glm::ivec2> Shape() const;
  // The existing targets free of cubes inside the player area, in Cubes order; obstacles are
  // not looked at (the merge highlight's question).
  std::vector<Slot*> GetPlaceableSlots(const Slot* originalSlot) const;
  // The same into a list the caller keeps, emptied first: the drag asks it as the group moves.
  void GetPlaceableSlots(const Slot* originalSlot, std::vector<Slot*>& slots) const;
  std::vector<PlayerCube*> GetCubesInRow(const Slot& sourceSlot, int32_t row) const;
  // Adds rage, lets the cubes take their slots, removes the group and starts the turn.
  void PlaceCube(Slot& slot);

  // Sizes the cubes' numbers for the group's present scale (see kRestLabelBoost).
  void LateUpdate() override;
  // The factor a cube's number is drawn at while its group has this scale.
  static float LabelBoostAt(float groupScale);

  // The live cubes, in list order.
  std::vector<PlayerCube*> LiveCubes() const;

 private:
  void OccupySlots(Slot& originalSlot);

  // The factor the numbers were last drawn at; a template's numbers start at their own size.
  float appliedLabelBoost_ = 1.0f;
};

}  // namespace game
