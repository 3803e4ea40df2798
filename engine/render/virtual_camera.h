#pragma once
// VirtualCamera: a place the real camera can be — its own transform and lens. The scene sets
// up several (one per game phase, say) and raises or lowers priorities; the CameraBrain on the
// real camera follows the highest-priority active one and blends when that changes.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/component_registry.h"

namespace engine {

class VirtualCamera final : public Component {
 public:
  int Priority = 10;
  float FieldOfView = 60.f;      // vertical, degrees
  float OrthographicSize = 5.f;  // used when the real camera is orthographic

  // The active one with the highest priority; among equal priorities the one enabled last
  // (so enabling a camera with the same priority takes over). Null when none is active.
  static VirtualCamera* Live();
  static const std::vector<VirtualCamera*>& All() { return ComponentRegistry<VirtualCamera>::Items(); }

  void OnEnable() override;
  void OnDisable() override { registryEntry_.Leave(); }

 private:
  friend class ComponentRegistry<VirtualCamera>;
  uint64_t enableOrder_ = 0;
  RegistryEntry<VirtualCamera> registryEntry_;
};

}  // namespace engine
