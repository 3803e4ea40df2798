#include "game/levels/obstacle_merge.h"

#include <fmt/format.h>

#include "game/persistence/storage.h"

namespace game {

int32_t ObstacleMerge::BonusUnitsFor(int32_t levelTotal) {
  if (levelTotal <= 29) return 4;
  if (levelTotal <= 49) return 5;
  if (levelTotal <= 69) return 6;
  return 7;
}

void ObstacleMerge::Awake() {
  BonusUnits = BonusUnitsFor(Storage::LevelTotal.Get());
  if (engine::WorldText* label = MergeText.Get()) label->Text = fmt::format("+{}", BonusUnits);
}

void ObstacleMerge::Start() { PlayAppearance(); }

}  // namespace game
