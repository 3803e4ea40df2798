/*
 * Colours a tile once, by its slot's row, then darkens alternate tiles; without a slot or renderer
 * nothing changes.
 */
#include "game/board/slot_tile.h"

#include "engine/core/game_object.h"
#include "engine/render/material_property_block.h"
#include "game/board/slot.h"
#include "game/levels/level_loader.h"

namespace game {
namespace {

constexpr float kCheckerShade = 0.93f;

}  // namespace

void SlotTile::Start() {
  const Slot* slot = GetGameObject().GetComponent<Slot>();
  engine::MeshRenderer* renderer = Renderer.Get();
  if (!slot || !renderer) return;
  engine::Color color = EnemyAreaColor;
  // Tested first, since row 0 would also pass the player-row check below.
  if (slot->Y == 0) {
    color = MergeRowColor;
  } else if (slot->Y < LevelLoader::CurrentLevel.PlayerAllowedHeight) {
    color = PlayerRowColor;
  }
  // Slot (2, 1) sums to 3 and is darkened, (2, 2) is not; alpha stays.
  if ((slot->X + slot->Y) % 2 == 1) color = {color.r * kCheckerShade, color.g * kCheckerShade, color.b * kCheckerShade, color.a};
  renderer->SetColor(engine::MaterialPropertyBlock::BaseColorName, color);
}

}  // namespace game
