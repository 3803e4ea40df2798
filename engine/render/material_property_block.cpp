/*
 * Keeps colour overrides by name, with the base colour in an optional of its own so that reading
 * it needs no search.
 */
#include "engine/render/material_property_block.h"

namespace engine {

void MaterialPropertyBlock::SetColor(std::string_view name, Color color) {
  if (name == BaseColorName) {
    baseColor_ = color;
    return;
  }
  // Replacing the value in place keeps one entry per name.
  for (auto& [key, value] : colors_)
    if (key == name) {
      value = color;
      return;
    }
  colors_.emplace_back(std::string(name), color);
}

std::optional<Color> MaterialPropertyBlock::GetColor(std::string_view name) const {
  if (name == BaseColorName) return baseColor_;
  for (const auto& [key, value] : colors_)
    if (key == name) return value;
  return std::nullopt;
}

void MaterialPropertyBlock::Clear() {
  baseColor_.reset();
  colors_.clear();
}

}  // namespace engine
