#pragma once
// EnemyCubeBonus: the cube a bonus level is made of whenever no special kind is drawn. It is
// an ordinary enemy cube in party dress: the dress shows on bonus levels only. The kind table
// keeps it at chance 0, which still draws it one roll in a hundred on a normal level; there
// it is dressed as, and plays as, a normal cube, so it never looks like a kind of its own.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class EnemyCubeBonus final : public engine::Component {
 public:
  // The party dress (authored).
  engine::Ref<engine::GameObject> Decoration;

  void Awake() override;
};

}  // namespace game
