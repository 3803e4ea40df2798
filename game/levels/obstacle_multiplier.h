#pragma once
// ObstacleMultiplier: the cell that multiplies the value of the player cube placed on it. It
// owns its factor (authored per template) and the label showing it; the preview while a
// dragged cube hovers over it (the cube's label shows the multiplied value and the cell's
// sparkles rise above it); and, after the move that put a cube on it, the multiplication
// itself, after which the cube wears the cell's material and the cell is gone.

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/world_text.h"
#include "game/levels/base_obstacle.h"

namespace game {

class PlayerCube;

class ObstacleMultiplier final : public BaseObstacle {
 public:
  // [SECTION] tuning
  static constexpr float kLabelPunch = 0.3f;
  static constexpr float kLabelPunchSeconds = 0.25f;
  static constexpr int kLabelPunchVibrato = 10;
  static constexpr float kLabelPunchElasticity = 1.0f;
  // How high the sparkles hover while a cube is over the cell: above a cube's top.
  static constexpr float kHoverSparkleHeight = 2.0f;
  // On the multiplied cube they rise off its top.
  static constexpr float kCubeTopSparkleHeight = 1.6f;

  // [SECTION] template fields
  // Factor applied to the placed cube's value.
  int32_t Multiplier = 2;
  engine::Ref<engine::WorldText> MultiplierText;
  // Its material is given to the multiplied cube.
  engine::Ref<engine::MeshRenderer> Renderer;
  // Hidden once a cube (or an enemy) stands in the cell.
  engine::Ref<engine::GameObject> Model;
  engine::Ref<engine::ParticleSystem> PS;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The drag highlight: `cube` is over the cell; its label shows what it would become.
  void OnCubeHover(PlayerCube& cube);
  // The hovering cube has left: its label shows its own value again.
  void OnCubeExit();
  // After every player move: a new cube in the cell is multiplied and takes the cell's place.
  void CheckForCubePlacement();

 private:
  void MoveSparkles(glm::vec3 position);

  engine::Ref<PlayerCube> _currentCube;
  engine::Ref<PlayerCube> _hoveredCube;
};

}  // namespace game
