#pragma once
// UiBlocks: the few UI pieces the scenes and the dialog cards are made of — canvases,
// coloured panels, labels, pictures and controls placed by anchors — so that each builder
// reads as its layout.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/core/game_object.h"

namespace engine {
class Texture;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class KorvexButton;

// Where an element sits in its parent: anchors (fractions of the parent), size added to the
// anchors' span and offset, in reference units.
struct UiPlacement {
  glm::vec2 AnchorMin{0.5f, 0.5f};
  glm::vec2 AnchorMax{0.5f, 0.5f};
  glm::vec2 Size{0.0f, 0.0f};
  glm::vec2 Position{0.0f, 0.0f};

  static UiPlacement Fill() { return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}}; }
  static UiPlacement At(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0.0f, 0.0f}) {
    return {anchor, anchor, size, position};
  }
};

class UiBlocks {
 public:
  UiBlocks() = delete;

  static engine::GameObject& AddCanvas(std::string name, int sortingOrder);
  static engine::UiImage& AddPanel(std::string name, engine::GameObject& parent, const UiPlacement& place,
                                   engine::Color color, float cornerRadius = 0.0f);
  static engine::UiText& AddLabel(std::string name, engine::GameObject& parent, const UiPlacement& place,
                                  std::string text, float fontSize, engine::Color color = engine::Color::White);
  // A picture that catches no taps (the control under it does), tinted by `tint`.
  static engine::UiImage& AddIcon(std::string name, engine::GameObject& parent, const UiPlacement& place,
                                  std::shared_ptr<const engine::Texture> icon, engine::Color tint = engine::Color::White);
  // A control: a coloured panel that is a KorvexButton; its picture or caption go on it.
  static KorvexButton& AddButton(std::string name, engine::GameObject& parent, const UiPlacement& place,
                                 engine::Color color, float cornerRadius = 0.0f);
};

}  // namespace game
