/*
 * Previews and then applies a multiplier cell to the player cube in its slot. Hovering changes
 * only the label and the sparkles; the value changes in CheckForCubePlacement, which runs on
 * GMgr::PlayerDoneEvent. Awake subscribes to that event and OnDestroy unsubscribes, so that it
 * doesn't call a destroyed cell.
 */
#include "game/levels/obstacle_multiplier.h"

#include <string>

#include <fmt/format.h>

#include "engine/runtime/scene_api.h"
#include "engine/core/transform.h"
#include "engine/runtime/tweens.h"
#include "game/board/player_cube.h"
#include "game/board/slot.h"
#include "game/enemies/enemy_cube.h"
#include "game/gameflow/g_mgr.h"

namespace game {
namespace {

void ShowOnLabel(PlayerCube& cube, int32_t shown) {
  if (engine::WorldText* label = cube.ValueText.Get()) label->Text = std::to_string(shown);
}

}  // namespace

void ObstacleMultiplier::Awake() {
  // Removing first keeps a second Awake from subscribing twice, which would run the check twice
  // per event.
  GMgr::PlayerDoneEvent.Remove(this, &ObstacleMultiplier::CheckForCubePlacement);
  GMgr::PlayerDoneEvent.Add(this, &ObstacleMultiplier::CheckForCubePlacement);
  if (engine::WorldText* label = MultiplierText.Get()) label->Text = fmt::format("x{}", Multiplier);
}

void ObstacleMultiplier::Start() { PlayAppearance(); }

void ObstacleMultiplier::OnDestroy() {
  GMgr::PlayerDoneEvent.Remove(this, &ObstacleMultiplier::CheckForCubePlacement);
}

void ObstacleMultiplier::MoveSparkles(glm::vec3 position) {
  if (engine::ParticleSystem* sparkles = PS.Get()) sparkles->GetTransform().SetPosition(position);
}

// [SECTION] the hover preview

void ObstacleMultiplier::OnCubeHover(PlayerCube& cube) {
  _hoveredCube = &cube;
  // A cube of 6 on an x2 cell shows 12 while its Value stays 6, which is what OnCubeExit puts
  // back.
  ShowOnLabel(cube, cube.Value * Multiplier);
  if (engine::WorldText* label = cube.ValueText.Get())
    engine::Tweens::PunchScale(label->GetTransform(), glm::vec3(kLabelPunch), kLabelPunchSeconds, kLabelPunchVibrato,
                               kLabelPunchElasticity);
  MoveSparkles(GetTransform().Position() + glm::vec3(0.0f, kHoverSparkleHeight, 0.0f));
}

void ObstacleMultiplier::OnCubeExit() {
  if (PlayerCube* cube = _hoveredCube.Get()) ShowOnLabel(*cube, cube->Value);
  MoveSparkles(GetTransform().Position());
}

// [SECTION] the multiplication

void ObstacleMultiplier::CheckForCubePlacement() {
  Slot* slot = ConnectedSlot.Get();
  if (!slot) return;
  PlayerCube* cube = slot->OccupyingPlayerCube.Get();
  // The object outlives Destroy until the end of the frame; remembering the cube stops another
  // event in that time from multiplying it again.
  if (cube && cube != _currentCube.Get()) {
    _currentCube = cube;
    cube->Initialize(cube->Value * Multiplier, false);
    if (const engine::MeshRenderer* cell = Renderer.Get()) cube->SetMaterial(cell->GetMaterial());
    if (slot->Obstacle.Get() == this) slot->Obstacle.Reset();
    // The sparkles stay with the cube they multiplied; the cell itself goes.
    if (engine::ParticleSystem* sparkles = PS.Get()) {
      // The sparkles must leave this object before it is destroyed, or they would go with it.
      sparkles->GetTransform().SetParent(&cube->GetTransform(), false);
      sparkles->GetTransform().SetLocalPosition({0.0f, kCubeTopSparkleHeight, 0.0f});
    }
    engine::Destroy(GetGameObject());
  }
  // An enemy cube alone in the slot also hides the model, but the cell stays and nothing is
  // multiplied.
  if (slot->OccupyingPlayerCube || slot->OccupyingEnemyCube)
    if (engine::GameObject* model = Model.Get()) model->SetActive(false);
}

}  // namespace game
