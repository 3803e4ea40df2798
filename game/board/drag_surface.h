#pragma once
// DragSurface: the invisible surface on the "TouchLayer" that the dragged cube group follows
// the finger over. It lies level with the slots' tops and reaches well beyond the board on
// every side, the offer below it included, so that wherever the finger goes on screen over
// the play area the group stays under it. It is fitted to the board on every level load.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/box_collider.h"

namespace game {

class DragSurface final : public engine::Component {
 public:
  // World units beyond the board's edges on every side.
  static constexpr float kMargin = 12.0f;
  static constexpr float kThickness = 0.02f;

  engine::Ref<engine::BoxCollider> Surface;

  void Awake() override;
  void OnDestroy() override;
  // Spans LevelLoader::CurrentLevel's board plus kMargin around it.
  void FitBoard();
};

}  // namespace game
