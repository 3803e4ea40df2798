/*
 * Writes the number of enemy cubes left into the text on its own object, once at the start and
 * again at each CubesOnLevelChanged.
 */
#include "game/hud/enemy_counter_ui.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/enemies/enemy_cube_mgr.h"

namespace game {

void EnemyCounterUI::Awake() {
  _countText = GetGameObject().GetComponent<engine::UiText>();
  EnemyCubeMgr::CubesOnLevelChanged.Remove(this, &EnemyCounterUI::UpdateCounter);
  EnemyCubeMgr::CubesOnLevelChanged.Add(this, &EnemyCounterUI::UpdateCounter);
}

void EnemyCounterUI::Start() { UpdateCounter(); }

void EnemyCounterUI::OnDestroy() { EnemyCubeMgr::CubesOnLevelChanged.Remove(this, &EnemyCounterUI::UpdateCounter); }

void EnemyCounterUI::UpdateCounter() {
  const EnemyCubeMgr* waves = EnemyCubeMgr::Instance();
  // Without a wave manager the label reads "Left: 0"; without a text nothing is written.
  if (engine::UiText* label = _countText.Get()) label->Text = fmt::format("Left: {}", waves ? waves->CubesOnLevel : 0);
}

}  // namespace game
