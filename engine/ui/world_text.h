#pragma once
// WorldText: a label in the 3D scene (the number on a cube), drawn at its object's position
// over the lit scene but hidden behind whatever stands in front of it. By default it turns
// to face the camera; otherwise it lies in its object's x/y plane, reading along +x.
// Size is the font's em height in world units, scaled with the object; the outline width is
// in the same units; the outline's alpha is multiplied by the label's.

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/component_registry.h"
#include "engine/ui/text_layout.h"

namespace engine {

class WorldText final : public Component {
 public:
  std::string Text;
  float Size = 0.5f;
  engine::Color Color = engine::Color::White;
  engine::Color OutlineColor = engine::Color::Black;
  float OutlineWidth = 0.0f;
  HorizontalAlign Horizontal = HorizontalAlign::Center;
  VerticalAlign Vertical = VerticalAlign::Middle;
  bool FaceCamera = true;

  WorldText() = default;
  explicit WorldText(std::string text, float size = 0.5f, engine::Color color = engine::Color::White)
      : Text(std::move(text)), Size(size), Color(color) {}

  // Laid out at kLayoutPixelSize around the origin (the object's position); scale the
  // pens by Size / kLayoutPixelSize for world units. Cached until the text or style changes.
  static constexpr float kLayoutPixelSize = 64.0f;
  const TextLayout& Layout(FontMetrics& metrics) const;

  // Enabled labels of active objects, in no particular order.
  static const std::vector<WorldText*>& AllEnabled();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ComponentRegistry<WorldText>;
  RegistryEntry<WorldText> registryEntry_;
  mutable std::string laidOutText_;
  mutable HorizontalAlign laidOutHorizontal_ = HorizontalAlign::Center;
  mutable VerticalAlign laidOutVertical_ = VerticalAlign::Middle;
  mutable const FontMetrics* laidOutMetrics_ = nullptr;
  mutable TextLayout layout_;
};

}  // namespace engine
