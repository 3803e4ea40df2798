#pragma once
// EnemyCubeBomb: an enemy cube that, when the player breaks it, blows up the eight cells
// around it. Each enemy cube there breaks (a bomb among them explodes in turn, inside this
// very explosion), except that a shell with armour left loses all of it and stands. A cube
// cleared at a level load does nothing.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class EnemyCube;
class Slot;

class EnemyCubeBomb final : public engine::Component {
 public:
  // How long the explosion holds the end of the turn.
  static constexpr float kHoldSeconds = 0.25f;

  void Awake() override;
  void OnDestroy() override;

  // The cells around `centre` in board order (up to eight; fewer at an edge).
  static std::vector<engine::Ref<Slot>> Surroundings(const Slot& centre);

 private:
  void Explode(bool killed);

  engine::Ref<EnemyCube> _enemyCube;
};

}  // namespace game
