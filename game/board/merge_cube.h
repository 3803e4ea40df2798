#pragma once
// MergeCube: the merge row's cube of one column. Its value starts every level (and restarts
// whenever an upgrade is bought) at the power upgrade level + 1, grows by what merges into its
// column, and is sent whole again every turn. It lives on the same object as its PlayerCube.

#include "engine/core/ref.h"
#include "game/board/player_cube.h"

namespace game {

class MergeCube final : public engine::Component {
 public:
  engine::Ref<game::PlayerCube> PlayerCube;

  // Looks up the PlayerCube and subscribes ResetValues to OnLevelLoaded.
  void Awake() override;
  // From its first frame a purchase of either upgrade resets it too.
  void Start() override;
  void OnDestroy() override;

  // Both: the value goes back to power + 1.
  void Initialize();
  void ResetValues();
  void OnPowerUpgraded();

  // What a merge cube shows at the start of a level.
  static int32_t StartValue();
};

}  // namespace game
