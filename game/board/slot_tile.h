#pragma once
// SlotTile: the look of one slot's tile, chosen from its row once the slot knows where it
// stands: the merge row, the player rows and the enemy area each read as their own band, so
// the player sees at a glance where cubes may go.

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class SlotTile final : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> Renderer;
  engine::Color MergeRowColor{0.93f, 0.86f, 0.62f, 1.0f};
  engine::Color PlayerRowColor{0.86f, 0.91f, 0.98f, 1.0f};
  engine::Color EnemyAreaColor{0.45f, 0.50f, 0.62f, 1.0f};

  // Neighbouring tiles differ by a shade so that rows and columns can be counted.
  // Slots get their coordinates after they are made, so the colour waits for the first frame.
  void Start() override;
};

}  // namespace game
