#pragma once
// EnemyTemplates: the enemy cube templates, registered with the engine by name. The normal
// cube is a body under a ScalingWrapper whose height follows the lives, the lives in large
// outlined numbers on top, a trigger volume on the "EnemyCube" layer for the units to touch,
// and an ObjectScaler on the cube itself for the hit punch.
//
// The special kinds are the normal cube plus their kind component: their templates build on
// BuildNormal and are registered here under the names of LevelsFile::kForcibleEnemyKinds as
// each kind lands. Until then the waves fall back to the normal cube for a kind whose template
// is missing (EnemyCubeMgr logs it once).

#include <memory>

#include "engine/core/templates.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class EnemyCube;
class EnemyCubeNormal;

class EnemyTemplates {
 public:
  static constexpr const char* kEnemyCube = "EnemyCube";

  // [SECTION] sizes, in world units (slots are 2 apart)
  static constexpr float kCubeSize = 1.5f;
  // Larger than the player's numbers: the enemy row is the far end of the board, and its lives
  // are what the player plans against.
  static constexpr float kLabelSize = 1.35f;
  static constexpr float kLabelOutline = 0.09f;

  struct NormalParts {
    EnemyCube& Cube;
    EnemyCubeNormal& Look;
    engine::MeshRenderer& Body;
  };

  // The normal enemy cube on `root`; `bodyMaterial` is shared by every copy so they draw
  // together (the colour is a per-renderer override).
  static NormalParts BuildNormal(engine::GameObject& root, std::shared_ptr<engine::Material> bodyMaterial);
  // The body material of the normal cube.
  static std::shared_ptr<engine::Material> MakeBodyMaterial();

  static void Register(engine::Templates& templates);
};

}  // namespace game
