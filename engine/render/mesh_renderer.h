#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform. The colour the game
// pulses every frame goes through the property block ("_BaseColor"); the mesh and material
// decide which instanced batch the renderer joins. Only active and enabled renderers draw:
// they keep themselves in ComponentRegistry<MeshRenderer>, which is what the renderer walks.

#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/render/component_registry.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
      : mesh_(std::move(mesh)), material_(std::move(material)) {}

  const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
  const std::shared_ptr<Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  // [SECTION] per-renderer overrides
  void SetColor(std::string_view property, Color color) { block_.SetColor(property, color); }
  // The override if set, else the material's value for "_BaseColor", else white.
  Color GetColor(std::string_view property) const;
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  const MaterialPropertyBlock& PropertyBlock() const { return block_; }
  bool HasPropertyBlock() const { return !block_.IsEmpty(); }
  void ClearPropertyBlock() { block_.Clear(); }

  // The colour this renderer draws with this frame.
  Color DrawColor() const;

  // A soft contact shadow on the ground under the object.
  bool CastShadows = true;

  static const std::vector<MeshRenderer*>& All() { return ComponentRegistry<MeshRenderer>::Items(); }

  void OnEnable() override { registryEntry_.Join(this); }
  void OnDisable() override { registryEntry_.Leave(); }

 private:
  friend class ComponentRegistry<MeshRenderer>;

  std::shared_ptr<const Mesh> mesh_;
  std::shared_ptr<Material> material_;
  MaterialPropertyBlock block_;
  RegistryEntry<MeshRenderer> registryEntry_;
};

}  // namespace engine
