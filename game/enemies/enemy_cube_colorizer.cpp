/*
 * Recolours a cube's body from its remaining share of life. Awake subscribes UpdateColor to
 * initialisation and hits, and OnDestroy undoes both; UpdateColor joins LifeFraction to Paint,
 * which are static so that other looks can use them without an instance.
 */
#include "game/enemies/enemy_cube_colorizer.h"

#include "engine/core/game_object.h"
#include "game/enemies/enemy_cube.h"
#include "game/util/const.h"

namespace game {

void EnemyCubeColorizer::Awake() {
  _enemyCube = GetGameObject().GetComponent<EnemyCube>();
  EnemyCube* cube = _enemyCube.Get();
  if (!cube) return;
  cube->AfterInitializeEvent.Add(this, &EnemyCubeColorizer::UpdateColor);
  cube->HitEvent.Add(this, &EnemyCubeColorizer::UpdateColor);
}

void EnemyCubeColorizer::OnDestroy() {
  if (EnemyCube* cube = _enemyCube.Get()) {
    cube->AfterInitializeEvent.Remove(this, &EnemyCubeColorizer::UpdateColor);
    cube->HitEvent.Remove(this, &EnemyCubeColorizer::UpdateColor);
  }
}

void EnemyCubeColorizer::Paint(engine::MeshRenderer& renderer, engine::MaterialPropertyBlock& block, float fraction) {
  // The colour goes into a property block set on this renderer, so the material itself is not
  // edited.
  block.SetColor(engine::MaterialPropertyBlock::BaseColorName, Const::Colors().EnemyCubeGradient.Evaluate(fraction));
  renderer.SetPropertyBlock(block);
}

float EnemyCubeColorizer::LifeFraction(const EnemyCube& cube) {
  // Guards the division below; 3 lives of 12 give 0.25.
  if (cube.MaxLife <= 0) return 1.0f;
  return static_cast<float>(cube.Life()) / static_cast<float>(cube.MaxLife);
}

void EnemyCubeColorizer::UpdateColor() {
  const EnemyCube* cube = _enemyCube.Get();
  engine::MeshRenderer* renderer = _renderer.Get();
  if (cube && renderer) Paint(*renderer, _propertyBlock, LifeFraction(*cube));
}

}  // namespace game
