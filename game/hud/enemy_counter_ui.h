#pragma once
// EnemyCounterUI: "Left: 12" — the enemy cubes the level still has to break, from the enemy
// wave manager, redrawn whenever that count may have changed.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class UiText;
}

namespace game {

class EnemyCounterUI final : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void UpdateCounter();

 private:
  engine::Ref<engine::UiText> _countText;
};

}  // namespace game
