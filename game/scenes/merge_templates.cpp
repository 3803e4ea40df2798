#include "game/scenes/merge_templates.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/runtime/scene_api.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/levels/merge_small_cube.h"
#include "game/pools/game_pool.h"
#include "game/pools/pool_names.h"

namespace game {
namespace {

// The merge obstacle's own green, so the burst reads as the obstacle coming apart.
constexpr engine::Color kSmallCubeColor{0.36f, 0.85f, 0.55f, 1.0f};
constexpr float kSmallCubeSize = 0.45f;
// Two merge obstacles of the richest levels (7 cubes each) bursting in one turn.
constexpr int32_t kSmallCubesPooled = 14;

}  // namespace

void MergeTemplates::Register(engine::Templates& templates) {
  auto material = engine::Material::Make(kSmallCubeColor);
  templates.Register(PoolNames::SmallCube, [material](engine::GameObject& root) {
    engine::GameObject& body = engine::NewObject("Body", &root.GetTransform());
    body.GetTransform().SetLocalScale(glm::vec3(kSmallCubeSize));
    body.AddComponent<engine::MeshRenderer>(engine::Mesh::Cube(), material);
    root.AddComponent<MergeSmallCube>().poolCount = kSmallCubesPooled;
  });
  templates.AddToFolder(GamePool::TARGET_DIR, PoolNames::SmallCube);
}

}  // namespace game
