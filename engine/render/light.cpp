/*
 * Builds lighting values from a light's settings and forward axis, using the first light listed or
 * normalised defaults when there is none.
 */
#include "engine/render/light.h"

#include <glm/geometric.hpp>

#include "engine/core/transform.h"

namespace engine {

LightingData Light::Data() const {
  LightingData d;
  // Copies just the LightSettings part; Direction comes from the transform.
  static_cast<LightSettings&>(d) = *this;
  d.Direction = glm::normalize(GetTransform().Forward());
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
