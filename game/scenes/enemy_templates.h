#pragma once
// EnemyTemplates: the enemy cube templates, registered with the engine by name. The normal
// cube is a body under a ScalingWrapper whose height follows the lives, the lives in large
// outlined numbers on top, a trigger volume on the "EnemyCube" layer for the units to touch,
// and an ObjectScaler on the cube itself for the hit punch.
//
// The special kinds (RegisterKinds, in enemy_templates_kinds.cpp) share that frame and carry
// their kind component. Each is told apart at a glance by its shape, not only by its colour:
// the armour's steel shell with its points on a shield, the bomb's round black body with its
// fuse, the rockets' arrowheads sticking out sideways (row) or front and back (column), the
// present's ribbon and bow, the coins cube's gold with a coin on its front, the evil cube's
// dark body and angry face. The bonus cube (row 5 of the kind table) is a normal cube that dresses up
// for bonus levels. A kind whose template is missing falls back to the normal cube (the
// waves log it once).

#include <memory>

#include "engine/core/templates.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class EnemyCube;
class EnemyCubeLifeText;
class EnemyCubeNormal;

class EnemyTemplates {
 public:
  static constexpr const char* kEnemyCube = "EnemyCube";
  static constexpr const char* kArmor = "EnemyCubeArmor";
  static constexpr const char* kBomb = "EnemyCubeBomb";
  static constexpr const char* kHorizontalBomb = "EnemyCubeHorizontalBomb";
  static constexpr const char* kVerticalBomb = "EnemyCubeVerticalBomb";
  static constexpr const char* kGift = "EnemyCubeGift";
  static constexpr const char* kGolden = "EnemyCubeGolden";
  static constexpr const char* kUnitGenerator = "EnemyCubeUnitGenerator";
  static constexpr const char* kBonus = "EnemyCubeBonus";

  // [SECTION] sizes, in world units (slots are 2 apart)
  static constexpr float kCubeSize = 1.5f;
  // Larger than the player's numbers: the enemy row is the far end of the board, and its lives
  // are what the player plans against.
  static constexpr float kLabelSize = 1.5f;
  static constexpr float kLabelOutline = 0.09f;
  // How far above the top the flat number lies: clear of the top face in the depth buffer.
  static constexpr float kLabelLift = 0.06f;

  // What every enemy cube template has: the trigger volume on the "EnemyCube" layer, the
  // punch scaler, the ScalingWrapper (the body goes under it), the lives label and the cube.
  // `bodyHeight`: how tall the body stands under an unscaled wrapper; the number lies on it.
  struct FrameParts {
    EnemyCube& Cube;
    engine::Transform& Wrapper;
    EnemyCubeLifeText& LifeText;
  };
  static FrameParts BuildFrame(engine::GameObject& root, float bodyHeight);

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

  // The normal cube.
  static void Register(engine::Templates& templates);
  // The special kinds and the bonus cube, under the names the kind table uses.
  static void RegisterKinds(engine::Templates& templates);
};

}  // namespace game
