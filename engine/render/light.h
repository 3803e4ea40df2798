#pragma once
// Light: the scene's directional light (it shines along its transform's forward) and the
// ambient light of the scene, which a hemisphere gives: sky colour from above, ground colour
// from below. It also sets how dark and how wide the contact shadows under objects are. One is
// used at a time (the first active one); a scene without a light gets DefaultLighting().

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/component_registry.h"

namespace engine {

// The authored look of the light: its colour, the ambient hemisphere and the contact shadows.
struct LightSettings {
  Color LightColor{1.f, 0.97f, 0.92f, 1.f};
  float Intensity = 1.f;
  Color AmbientSkyColor{0.62f, 0.67f, 0.78f, 1.f};
  Color AmbientGroundColor{0.36f, 0.33f, 0.36f, 1.f};
  // Contact shadows: the darkness right under an object, the height of the ground they fall
  // on, and the height above that ground at which they have faded out.
  float ShadowStrength = 0.55f;
  float ShadowPlaneHeight = 0.f;
  float ShadowFadeHeight = 3.f;
  Color ShadowColor{0.08f, 0.07f, 0.16f, 1.f};
};

// What the shaders need from the light, also when the scene has none.
struct LightingData : LightSettings {
  glm::vec3 Direction{0.3f, -0.85f, 0.45f};  // the way the light travels, normalised
};

class Light final : public Component, public LightSettings {
 public:
  LightingData Data() const;

  // The light of the running scene: the first active and enabled Light, else the defaults.
  static LightingData Current();
  static LightingData DefaultLighting();
  static const std::vector<Light*>& All() { return ComponentRegistry<Light>::Items(); }

  void OnEnable() override { registryEntry_.Join(this); }
  void OnDisable() override { registryEntry_.Leave(); }

 private:
  friend class ComponentRegistry<Light>;
  RegistryEntry<Light> registryEntry_;
};

}  // namespace engine
