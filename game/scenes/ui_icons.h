#pragma once
// UiIcons: the little white pictures on the HUD's and the dialogs' controls, drawn in code
// (the game ships no image files): each is white on clear, to be tinted by the image's colour.

#include <memory>

#include "engine/render/texture.h"

namespace game {

class UiIcons {
 public:
  UiIcons() = delete;

  static std::shared_ptr<const engine::Texture> Gear();
  static std::shared_ptr<const engine::Texture> Restart();
  // Home: back to the menu.
  static std::shared_ptr<const engine::Texture> Home();
  static std::shared_ptr<const engine::Texture> Coin();
  static std::shared_ptr<const engine::Texture> Speaker();
  static std::shared_ptr<const engine::Texture> Vibration();
  static std::shared_ptr<const engine::Texture> Padlock();
  static std::shared_ptr<const engine::Texture> Heart();
  static std::shared_ptr<const engine::Texture> Globe();
  static std::shared_ptr<const engine::Texture> Close();
};

}  // namespace game
