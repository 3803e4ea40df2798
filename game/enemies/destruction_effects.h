#pragma once
// DestructionEffects: the pooled pictures that burst out where something breaks — fragments
// flying apart and the coin pop-up — taken from the game pool and started in one call, so that
// every breaking thing (enemy cubes, the gift, the wooden box) shows them the same way.

#include <string_view>

#include <glm/vec3.hpp>

namespace game {

class DestructionEffects {
 public:
  DestructionEffects() = delete;

  // A fragment set ("FracturedCube", "WoodenBoxFractured") flying apart from `where`.
  static void Fragments(std::string_view templateName, glm::vec3 where);
  // A coin rising from `where`; only a picture, it pays nothing.
  static void CoinPopupAt(glm::vec3 where);
};

}  // namespace game
