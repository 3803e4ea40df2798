#pragma once
// EnemyCubeNormal: the look of an ordinary enemy cube. Its body's colour follows the lives
// along the enemy life gradient and its height shrinks with them, from the level's full
// height (1.0 on the first levels, growing by 0.1 every four levels up to 1.5) down to 0.25
// on the last life. Both follow the cube's initialisation and every hit; like every hit
// listener they see the lives from before the hit, so the look trails the lives by one hit.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class EnemyCube;
class ObjectScaler;

class EnemyCubeNormal final : public engine::Component {
 public:
  static constexpr float _minScaleValue = 0.25f;
  static constexpr float _maxScaleValue = 1.5f;
  static constexpr float kHeightStep = 0.1f;
  static constexpr int32_t kLevelsPerHeightStep = 4;
  static constexpr float kScaleSeconds = 0.2f;
  static constexpr float kBreakHaptic = 1.0f;

  // [SECTION] template fields
  // The body's renderer and the scaler of the object that carries the body (authored).
  engine::Ref<engine::MeshRenderer> _renderer;
  engine::Ref<ObjectScaler> _scaler;
  // Keeps the body's colour as it is (the armoured kind's shell sets it until it breaks).
  bool DisableColorChange = false;

  // The height of a full-life cube on level `levelTotal`.
  static float FullHeight(int32_t levelTotal);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnInitializedOrHit();
  void UpdateColor();
  void UpdateScale();
  void OnCubeDestroyed(bool killed);

  engine::MaterialPropertyBlock _propertyBlock;
  engine::Ref<EnemyCube> _enemyCube;
};

}  // namespace game
