#include "game/levels/obstacle_box.h"

#include <algorithm>
#include <string>

#include "game/levels/level_loader.h"
#include "game/persistence/storage.h"

namespace game {

int32_t ObstacleBox::StartingHealth(int32_t powerLevel, int32_t boxCount) {
  if (boxCount == 0) return 0;
  const int32_t levelHealth = std::max(kHitsPerPowerLevel * powerLevel + 1, kMinimumTotalHealth);
  return levelHealth / boxCount;
}

// On the first frame rather than at creation: by then the loader has published the level whose
// box count shares out the health.
void ObstacleBox::Start() {
  Health = StartingHealth(Storage::IncrementalPower_1.Get(), LevelLoader::CurrentLevel.BoxObstacleCount);
  ShowHealth();
  PlayAppearance();
}

void ObstacleBox::ShowHealth() {
  if (engine::WorldText* label = HealthText.Get()) label->Text = std::to_string(Health);
}

}  // namespace game
