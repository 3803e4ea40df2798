#pragma once
// MergeSmallCube: one of the small cubes a merge obstacle bursts into when its row merges.
// It flies up, scatters a little, falls into the merge cube of its column and lands there by
// itself: +1 on the merge cube, a tap of haptics, a (shared) splash, back to the game pool.
// The first one to land also takes the obstacle off the board. Carrying its own landing keeps
// it independent of the obstacle, which is gone after the first landing.

#include "engine/core/ref.h"
#include "game/pools/manual_poolable.h"

namespace game {

class ObstacleMerge;
class PlayerCube;

class MergeSmallCube final : public ManualPoolable {
 public:
  // From the obstacle's position into `target`, starting `delay` seconds from now.
  void Launch(ObstacleMerge& source, PlayerCube* target, float delay);

  void OnDespawned() override;

 private:
  void Land();

  engine::Ref<ObstacleMerge> source_;
  engine::Ref<PlayerCube> target_;
};

}  // namespace game
