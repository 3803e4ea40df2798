#pragma once
// UiBlocks: the few UI pieces the start scenes are made of — canvases, coloured panels and
// labels placed by anchors — so that each scene builder reads as its layout.

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/core/game_object.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace game {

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
};

}  // namespace game
