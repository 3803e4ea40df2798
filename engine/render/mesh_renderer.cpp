/*
 * Resolves a renderer's colour, falling from property block to material to white; DrawColor agrees
 * with GetColor for "_BaseColor" but compares no names.
 */
#include "engine/render/mesh_renderer.h"

namespace engine {

Color MeshRenderer::GetColor(std::string_view property) const {
  if (auto c = block_.GetColor(property)) return *c;
  if (property == MaterialPropertyBlock::BaseColorName && material_) return material_->BaseColor;
  return Color::White;
}

Color MeshRenderer::DrawColor() const {
  if (const auto& c = block_.BaseColor()) return *c;
  return material_ ? material_->BaseColor : Color::White;
}

}  // namespace engine
