#include "engine/render/light.h"

#include <glm/geometric.hpp>

#include "engine/core/transform.h"

namespace engine {

LightingData Light::Data() const {
  LightingData d;
  d.Direction = glm::normalize(GetTransform().Forward());
  d.LightColor = LightColor;
  d.Intensity = Intensity;
  d.AmbientSkyColor = AmbientSkyColor;
  d.AmbientGroundColor = AmbientGroundColor;
  d.ShadowStrength = ShadowStrength;
  d.ShadowPlaneHeight = ShadowPlaneHeight;
  d.ShadowFadeHeight = ShadowFadeHeight;
  d.ShadowColor = ShadowColor;
  return d;
}

LightingData Light::DefaultLighting() {
  LightingData d;
  d.Direction = glm::normalize(d.Direction);
  return d;
}

LightingData Light::Current() {
  const auto& lights = All();
  return lights.empty() ? DefaultLighting() : lights.front()->Data();
}

}  // namespace engine
