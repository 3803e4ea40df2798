#pragma once
// VirtualCamera: a place the real camera can be — its own transform and lens. The scene sets
// up several (one per game phase, say) and raises or lowers priorities; the CameraBrain on the
// real camera follows the highest-priority active one and blends when that changes.
//
// WorldToScreenPoint answers where a point would show if this camera were the live one on a
// screen of the given size, with the same conventions as Camera: code that places a virtual
// camera can check its framing before the real camera ever gets there.

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/render/component_registry.h"

namespace engine {

class VirtualCamera final : public Component {
 public:
  // The real camera's near plane by default: what lies closer is not drawn.
  static constexpr float kNearClipPlane = 0.3f;
  static constexpr float kFarClipPlane = 1000.f;

  int Priority = 10;
  float FieldOfView = 60.f;      // vertical, degrees
  float OrthographicSize = 5.f;  // used when the real camera is orthographic

  // The active one with the highest priority; among equal priorities the one enabled last
  // (so enabling a camera with the same priority takes over). Null when none is active.
  static VirtualCamera* Live();
  static const std::vector<VirtualCamera*>& All() { return ComponentRegistry<VirtualCamera>::Items(); }

  // [SECTION] the view it gives (perspective)
  glm::mat4 ViewProjectionMatrix(float aspect) const;
  // x, y in pixels from the bottom-left corner of a screen of `pixels`; z the distance in
  // front of the camera along its forward axis (at most kNearClipPlane: not drawn).
  glm::vec3 WorldToScreenPoint(glm::vec3 world, glm::vec2 pixels) const;

  void OnEnable() override;
  void OnDisable() override { registryEntry_.Leave(); }

 private:
  friend class ComponentRegistry<VirtualCamera>;
  uint64_t enableOrder_ = 0;
  RegistryEntry<VirtualCamera> registryEntry_;
};

}  // namespace engine
