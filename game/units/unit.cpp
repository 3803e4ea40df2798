#include "game/units/unit.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/runtime/time.h"
#include "game/audio/audio_manager.h"
#include "game/audio/splash_sound.h"
#include "game/audio/vibration_mgr.h"
#include "game/enemies/coin_popup.h"
#include "game/enemies/splat.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/level_loader.h"
#include "game/pools/game_pool.h"
#include "game/pools/pool_names.h"
#include "game/units/units_mgr.h"
#include "game/util/const.h"

namespace game {

void Unit::Awake() {
  _transform = &GetTransform();
  _poolable = GetGameObject().GetComponent<ManualPoolable>();
}

// [SECTION] launch and walk

void Unit::Initialize(glm::vec3 startPos, bool IsDoubleAttack) {
  zEndPos = kSlotSpacing * static_cast<float>(LevelLoader::CurrentLevel.Height);

  // The second attack stays golden on a bonus level: the rage meter's reward reads first.
  IsGoldenUnit = IsDoubleAttack;
  IsPinkUnit = !IsDoubleAttack && GMgr::BonusLevelLoaded;
  const constants::Materials& materials = Const::Materials();
  const auto& material = IsGoldenUnit ? materials.GoldenMat : IsPinkUnit ? materials.BonusLevelMat : materials.PlayerUnit;
  if (engine::MeshRenderer* renderer = Renderer.Get()) renderer->SetMaterial(material);

  StartPos = startPos;
  TargetPos = {startPos.x, startPos.y, kFarAway};
  GetTransform().SetPosition(StartPos);
  // A copy from the pool is placed here, not walked here from wherever it last stood.
  if (auto* collider = GetGameObject().GetComponent<engine::Collider>()) collider->ResetMotion();
  State = UnitState::Moving;
}

void Unit::Update() {
  if (State != UnitState::Moving) return;
  // Through the object, which the compiler sees through: thousands of units walk every frame.
  engine::Transform& transform = GetGameObject().GetTransform();
  glm::vec3 position = transform.Position();
  if (position.z >= zEndPos) {
    ReachLaneEnd();
    return;
  }
  const glm::vec3 toTarget = TargetPos - position;
  const float distance = glm::length(toTarget);
  const float step = Speed * engine::Time::DeltaTime();
  position = distance <= step ? TargetPos : position + toTarget * (step / distance);
  transform.SetPosition(position);
}

// [SECTION] leaving play

void Unit::ReachLaneEnd() {
  if (State != UnitState::Moving) return;
  if (GamePool* pool = GamePool::Instance()) {
    if (engine::GameObject* copy = pool->Spawn(PoolNames::CoinPopup))
      if (auto* popup = copy->GetComponent<CoinPopup>()) popup->Initialize(GetTransform().Position());
  }
  GMgr::SetMoneyEarnedThisRound(GMgr::MoneyEarnedThisRound() + 1);
  VibrationMgr::VibrateThrottle(VibrationThrottleType::UnitAction, kCoinHaptic);
  DestroyUnit();
}

void Unit::DestroyUnit() {
  if (State != UnitState::Moving) return;
  State = UnitState::Inactive;
  UnitsMgr::OnUnitDied();
  if (ManualPoolable* poolable = _poolable.Get()) poolable->Despawn();
  PlaySplashSound();
}

void Unit::PlaySplashSound() { SplashSound::PlayThrottled(nextSplashSound); }

// [SECTION] hit marks

int Unit::SplatColorId() const {
  if (IsPinkUnit) return Splat::kPink;
  if (IsGoldenUnit) return Splat::kGold;
  return Splat::kBlue;
}

void Unit::SpawnSplat() {
  GamePool* pool = GamePool::Instance();
  if (!pool) return;
  const glm::vec3 where = GetTransform().Position() - glm::vec3(0.0f, 0.0f, kSplatBehind);
  // Turned so that the splash sprays upwards, away from the board.
  engine::GameObject* copy = pool->Spawn(PoolNames::Splat, where, glm::vec3(-90.0f, 0.0f, 0.0f));
  if (Splat* splat = copy ? copy->GetComponent<Splat>() : nullptr) splat->Initialize(SplatColorId());
}

}  // namespace game
