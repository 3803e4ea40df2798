/*
 * Runs a box obstacle from its first frame to its break. Start computes Health and shows it;
 * OnTriggerEnter then takes one off per moving unit, uses the unit up and calls Break when nothing
 * is left. Break frees the slot, destroys the object and plays the effects.
 */
#include "game/levels/obstacle_box.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/runtime/scene_api.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/audio/audio_manager.h"
#include "game/audio/vibration_mgr.h"
#include "game/board/slot.h"
#include "game/enemies/destruction_effects.h"
#include "game/levels/level_loader.h"
#include "game/persistence/storage.h"
#include "game/pools/game_pool.h"
#include "game/pools/pool_names.h"
#include "game/units/hit_punch.h"
#include "game/units/unit.h"

namespace game {

int32_t ObstacleBox::StartingHealth(int32_t powerLevel, int32_t boxCount) {
  if (boxCount == 0) return 0;
  // Power level 5 gives 3 * 5 + 1 = 16, or 5 each for 3 boxes. At level 1 the minimum of 10
  // applies, which gives 3 each. More boxes than total health gives 0, and such a box breaks at
  // its first hit.
  const int32_t levelHealth = std::max(kHitsPerPowerLevel * powerLevel + 1, kMinimumTotalHealth);
  return levelHealth / boxCount;
}

void ObstacleBox::Awake() { _punchScaler = GetGameObject().GetComponent<ObjectScaler>(); }

// On the first frame rather than at creation: by then the loader has published the level whose
// box count shares out the health.
void ObstacleBox::Start() {
  Health = StartingHealth(Storage::IncrementalPower_1.Get(), LevelLoader::CurrentLevel.BoxObstacleCount);
  ShowHealth();
  PlayAppearance();
}

void ObstacleBox::OnTriggerEnter(engine::Collider& other) {
  Unit* unit = other.GetGameObject().GetComponent<Unit>();
  // Units in any other state neither cost health nor are destroyed.
  if (!unit || unit->State != UnitState::Moving) return;
  unit->SpawnSplat();
  Health -= 1;
  if (Health <= 0) Break();
  unit->DestroyUnit();
  if (ObjectScaler* scaler = _punchScaler.Get()) HitPunch::Play(*scaler);
  VibrationMgr::VibrateThrottle(VibrationThrottleType::CubeAction, kHitHaptic);
  ShowHealth();
}

void ObstacleBox::ShowHealth() {
  if (engine::WorldText* label = HealthText.Get()) label->Text = std::to_string(Health);
}

void ObstacleBox::Break() {
  // Several units can hit in one frame, but the box must break only once.
  if (GetGameObject().IsDestroying()) return;
  if (Slot* slot = ConnectedSlot.Get(); slot && slot->Obstacle.Get() == this) slot->Obstacle.Reset();
  // Destruction waits until the end of the frame, so the transform can still be read below.
  engine::Destroy(GetGameObject());
  const glm::vec3 where = GetTransform().Position();
  DestructionEffects::Fragments(PoolNames::WoodenBoxFractured, where);
  VibrationMgr::VibrateThrottle(VibrationThrottleType::CubeAction, kBreakHaptic);
  DestructionEffects::CoinPopupAt(where);
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(FxType::BoxDestroy, FxPlayMode::FRAME, 1.0f, 1.0f);
}

}  // namespace game
