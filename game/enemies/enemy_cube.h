#pragma once
// EnemyCube: the component every enemy cube carries — its slot and its one way off the
// board, DestroyCube. A cube broken by the player (killed) counts toward the level's broken
// cubes and pays one coin; one cleared without reward pays nothing.

#include "engine/core/notification.h"
#include "engine/core/ref.h"
#include "game/board/base_cube.h"

namespace engine {
class Transform;
}

namespace game {

class Slot;

class EnemyCube final : public BaseCube {
 public:
  // Raised for every enemy cube destroyed, killed or not, before its object goes.
  static inline engine::Notification<EnemyCube*> CubeDestroyedEvent;
  // Raised first thing when this cube is destroyed, with `killed`.
  engine::Notification<bool> BeforeCubeDestroyedEvent;
  // The child that carries the visible body: what sits on top of the cube reads its scale.
  engine::Ref<engine::Transform> ScalingWrapper;

  engine::Ref<Slot> ConnectedSlot;

  // Once per cube; later calls do nothing.
  void DestroyCube(bool killed);

 private:
  bool _isDestroyed = false;
};

}  // namespace game
