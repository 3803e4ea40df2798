#pragma once
// BoardTemplates: the templates of the board's scene objects — the slot, the player and merge
// cubes, the four obstacles, the offered cube groups — registered with the engine by name. The loader's obstacle list
// follows ObstacleType order (ObstacleNames()).

#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "game/board/shapes_file.h"

namespace game {

class BoardTemplates {
 public:
  static constexpr const char* kSlot = "Slot";
  static constexpr const char* kPlayerCube = "PlayerCube";
  static constexpr const char* kMergeCube = "MergeCube";
  static constexpr const char* kObstacleStone = "ObstacleStone";
  static constexpr const char* kObstacleBox = "ObstacleBox";
  static constexpr const char* kObstacleMerge = "ObstacleMerge";
  static constexpr const char* kObstacleMultiplier = "ObstacleMultiplier";

  // Stone, WoodenBox, Merge, Multiplier: entry t - 1 for ObstacleType t.
  static std::vector<std::string> ObstacleNames();

  static void Register(engine::Templates& templates);
  // One cube group template per shape, named CubeShape::TemplateName(); the bonus group also
  // trims itself to the board's width.
  static void RegisterShapes(engine::Templates& templates, const CubeShapes& shapes);
};

}  // namespace game
