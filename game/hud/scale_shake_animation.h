#pragma once
// ScaleShakeAnimation: a button that asks to be pressed. From its first frame its target
// wiggles about z (-4°, +4°, -2°, +2°, back to 0 over a second), swells by 0.1 and settles
// back, then does it all again, for ever. The swell's two times and the wait before the first
// shake are drawn once, when the shake is laid out, so every shake of one button keeps its
// rhythm while buttons side by side never shake in step.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace game {

class ScaleShakeAnimation final : public engine::Component {
 public:
  // Its own object when left empty.
  engine::Ref<engine::Transform> targetTransform;

  void Start() override;
};

}  // namespace game
