/*
 * Sets an enemy cube's colour and height from its life fraction. Awake finds the EnemyCube on the
 * same object and subscribes to its events; initialisation and hits share one path that repaints
 * and then rescales, while destruction has its own handler. Each refresh works from the cube's
 * current values and the stored level total, so no earlier look has to be remembered.
 */
#include "game/enemies/enemy_cube_normal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/audio/vibration_mgr.h"
#include "game/enemies/enemy_cube.h"
#include "game/enemies/enemy_cube_colorizer.h"
#include "game/enemies/destruction_effects.h"
#include "game/pools/pool_names.h"
#include "game/hud/object_scaler.h"
#include "game/persistence/storage.h"
#include "game/util/const.h"

namespace game {

float EnemyCubeNormal::FullHeight(int32_t levelTotal) {
  // Only whole steps count: levels 0 to 3 give 1.0, level 10 gives floor(2.5) = 2 steps and so
  // 1.2, and from level 20 on the cap of 1.5 holds.
  const float steps = std::floor(static_cast<float>(levelTotal) / static_cast<float>(kLevelsPerHeightStep));
  return std::min(1.0f + steps * kHeightStep, _maxScaleValue);
}

void EnemyCubeNormal::Awake() {
  _enemyCube = GetGameObject().GetComponent<EnemyCube>();
  // Comes before the cube check, so the body gets unit scale even when the object has no
  // EnemyCube.
  if (ObjectScaler* scaler = _scaler.Get()) scaler->GetTransform().SetLocalScale(glm::vec3(1.0f));
  EnemyCube* cube = _enemyCube.Get();
  if (!cube) return;
  cube->AfterInitializeEvent.Add(this, &EnemyCubeNormal::OnInitializedOrHit);
  cube->HitEvent.Add(this, &EnemyCubeNormal::OnInitializedOrHit);
  cube->BeforeCubeDestroyedEvent.Add(this, &EnemyCubeNormal::OnCubeDestroyed);
}

void EnemyCubeNormal::OnDestroy() {
  if (EnemyCube* cube = _enemyCube.Get()) {
    cube->AfterInitializeEvent.Remove(this, &EnemyCubeNormal::OnInitializedOrHit);
    cube->HitEvent.Remove(this, &EnemyCubeNormal::OnInitializedOrHit);
    cube->BeforeCubeDestroyedEvent.Remove(this, &EnemyCubeNormal::OnCubeDestroyed);
  }
}

void EnemyCubeNormal::OnInitializedOrHit() {
  UpdateColor();
  UpdateScale();
}

void EnemyCubeNormal::UpdateColor() {
  if (DisableColorChange) return;
  const EnemyCube* cube = _enemyCube.Get();
  engine::MeshRenderer* renderer = _renderer.Get();
  if (cube && renderer) EnemyCubeColorizer::Paint(*renderer, _propertyBlock, EnemyCubeColorizer::LifeFraction(*cube));
}

void EnemyCubeNormal::UpdateScale() {
  const EnemyCube* cube = _enemyCube.Get();
  ObjectScaler* scaler = _scaler.Get();
  if (!cube || !scaler) return;
  const float top = FullHeight(Storage::LevelTotal.Get());
  const float fraction = std::clamp(EnemyCubeColorizer::LifeFraction(*cube), 0.0f, 1.0f);
  // The clamped fraction keeps the height between the minimum and top. On level 8 top is 1.2, so
  // half life gives 0.95 * 0.5 + 0.25 = 0.725.
  const float height = (top - _minScaleValue) * fraction + _minScaleValue;
  scaler->ScaleTo({1.0f, height, 1.0f}, Const::Curves().scaleEaseOut, kScaleSeconds);
}

void EnemyCubeNormal::OnCubeDestroyed(bool killed) {
  // A cube removed without being killed goes without fragments, haptic or coin popup.
  if (!killed) return;
  const glm::vec3 where = GetTransform().Position();
  DestructionEffects::Fragments(PoolNames::FracturedCube, where);
  VibrationMgr::VibrateThrottle(VibrationThrottleType::CubeAction, kBreakHaptic);
  DestructionEffects::CoinPopupAt(where);
}

}  // namespace game
