#pragma once
// EnemyCubeColorizer: the colour of an enemy cube alone, for kinds that keep their own shape:
// the body takes the enemy life gradient's colour at Life / MaxLife whenever the cube is
// initialised or hit. Like every hit listener it sees the lives from before the hit, so the
// colour trails the lives by one hit, as the normal cube's does.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class EnemyCube;

class EnemyCubeColorizer final : public engine::Component {
 public:
  // The body's renderer (authored).
  engine::Ref<engine::MeshRenderer> _renderer;

  void Awake() override;
  void OnDestroy() override;

  // The gradient's colour at `fraction` (0 = last life, 1 = full), through `block` onto
  // `renderer`. Shared with the normal cube's look.
  static void Paint(engine::MeshRenderer& renderer, engine::MaterialPropertyBlock& block, float fraction);
  // Life / MaxLife of a cube, 1 for a cube that was never given lives.
  static float LifeFraction(const EnemyCube& cube);

 private:
  void UpdateColor();

  engine::MaterialPropertyBlock _propertyBlock;
  engine::Ref<EnemyCube> _enemyCube;
};

}  // namespace game
