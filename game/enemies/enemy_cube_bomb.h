#pragma once
// EnemyCubeBomb: an enemy cube that, when the player breaks it, blows up the eight cells
// around it. Each enemy cube there breaks (a bomb among them explodes in turn, inside this
// very explosion), except that a shell with armour left loses all of it and stands.

#include <vector>

#include "engine/core/ref.h"
#include "game/enemies/enemy_cube_break_effect.h"

namespace game {

class EnemyCube;
class Slot;

class EnemyCubeBomb final : public EnemyCubeBreakEffect {
 public:
  // How long the explosion holds the end of the turn.
  static constexpr float kHoldSeconds = 0.25f;

  // The cells around `centre` in board order (up to eight; fewer at an edge).
  static std::vector<engine::Ref<Slot>> Surroundings(const Slot& centre);

 protected:
  void OnBroken(EnemyCube& bomb) override;
};

}  // namespace game
