#include "game/enemies/enemy_cube.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/core/transform.h"
#include "engine/runtime/scene_api.h"
#include "engine/runtime/tweens.h"
#include "game/audio/audio_manager.h"
#include "game/audio/vibration_mgr.h"
#include "game/board/slot.h"
#include "game/board/slot_mgr.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/object_scaler.h"
#include "game/units/unit.h"
#include "game/util/const.h"

namespace game {

void EnemyCube::Awake() { _punchScaler = GetGameObject().GetComponent<ObjectScaler>(); }

void EnemyCube::Initialize(int32_t currentLife, int32_t maxValue) {
  life_ = currentLife;
  MaxLife = maxValue;
  LinkNeighbours();
  AfterInitializeEvent.Invoke();
}

void EnemyCube::LinkNeighbours() {
  const Slot* slot = ConnectedSlot.Get();
  if (!slot) return;
  // Left, right, above, below; each link is made from both ends.
  struct Link {
    int32_t OffsetX;
    int32_t OffsetY;
    engine::Ref<EnemyCube> EnemyCube::*Mine;
    engine::Ref<EnemyCube> EnemyCube::*Theirs;
  };
  static constexpr Link kLinks[] = {
      {-1, 0, &EnemyCube::LeftNeighbor, &EnemyCube::RightNeighbor},
      {1, 0, &EnemyCube::RightNeighbor, &EnemyCube::LeftNeighbor},
      {0, 1, &EnemyCube::TopNeighbor, &EnemyCube::BottomNeighbor},
      {0, -1, &EnemyCube::BottomNeighbor, &EnemyCube::TopNeighbor},
  };
  for (const Link& link : kLinks) {
    const Slot* next = SlotMgr::GetSlot(*slot, link.OffsetX, link.OffsetY);
    EnemyCube* other = next ? next->OccupyingEnemyCube.Get() : nullptr;
    if (!other) continue;
    this->*link.Mine = other;
    other->*link.Theirs = this;
  }
}

void EnemyCube::OnTriggerEnter(engine::Collider& other) {
  Unit* unit = other.GetGameObject().GetComponent<Unit>();
  if (!unit || unit->State != UnitState::Moving) return;
  unit->SpawnSplat();
  Damage(1);
  unit->DestroyUnit();
}

void EnemyCube::Damage(int32_t amount) {
  HitWithDamageEvent.Invoke(amount);
  HitEvent.Invoke();
  Punch();
  VibrationMgr::VibrateThrottle(VibrationThrottleType::CubeAction, kHitHaptic);
  if (!CanBeDamaged) return;
  life_ -= amount;
  if (life_ <= 0) DestroyCube(true);
}

// A hit that lands while a punch is still running adds none: a stream of units keeps the cube
// pulsing once per punch instead of freezing it at full size.
void EnemyCube::Punch() {
  ObjectScaler* scaler = _punchScaler.Get();
  if (!scaler || scaler->IsScaling()) return;
  scaler->GetTransform().SetLocalScale(glm::vec3(1.0f));
  const engine::Ref<ObjectScaler> back = scaler;
  scaler->ScaleTo(glm::vec3(kPunchScale), Const::Curves().scalePunchIn, kPunchInSeconds, 0.0f, [back] {
    if (ObjectScaler* s = back.Get()) s->ScaleTo(glm::vec3(1.0f), Const::Curves().scalePunchOut, kPunchOutSeconds);
  });
}

void EnemyCube::DestroyCube(bool killed) {
  if (_isDestroyed) return;
  _isDestroyed = true;
  BeforeCubeDestroyedEvent.Invoke(killed);
  // Whatever was moving the cube lands where it was going before the cube goes.
  engine::Tweens::Kill(GetTransform(), true);
  // Only its own claim on the slot goes; a cube that has stepped in since keeps its place.
  if (Slot* slot = ConnectedSlot.Get(); slot && slot->OccupyingEnemyCube.Get() == this) slot->OccupyingEnemyCube.Reset();
  if (killed) {
    if (GMgr* manager = GMgr::Instance()) manager->CubesBrokenThisRound += 1;
    GMgr::SetMoneyEarnedThisRound(GMgr::MoneyEarnedThisRound() + 1);
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(FxType::BLOCK_DESTROY, FxPlayMode::FRAME, 1.0f, 1.0f);
  }
  CubeDestroyedEvent.Invoke(this);
  engine::Destroy(GetGameObject());
}

}  // namespace game
