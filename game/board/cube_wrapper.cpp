#include "game/board/cube_wrapper.h"

#include <algorithm>

#include "engine/runtime/scene_api.h"
#include "engine/core/transform.h"
#include "engine/runtime/scene_api.h"
#include "game/board/slot.h"
#include "game/board/slot_mgr.h"
#include "game/enemies/enemy_cube.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/base_obstacle.h"
#include "game/levels/level_loader.h"

namespace game {
namespace {

constexpr float kPlacementRage = 2.0f;

// One cube of a group landing offset slots away from originalSlot: the target must be on the
// board, free of cubes, inside the player area, and without an obstacle that blocks placement.
bool CanTakeCube(const Slot& originalSlot, glm::ivec2 offset) {
  const Slot* target = SlotMgr::GetSlot(originalSlot, offset.x, offset.y);
  if (!target || target->OccupyingPlayerCube || target->OccupyingEnemyCube) return false;
  if (target->Y >= LevelLoader::CurrentLevel.PlayerAllowedHeight) return false;
  const BaseObstacle* obstacle = target->Obstacle.Get();
  return !obstacle || !obstacle->BlocksPlacement;
}

}  // namespace

std::vector<PlayerCube*> CubeWrapper::LiveCubes() const {
  std::vector<PlayerCube*> cubes;
  for (const engine::Ref<PlayerCube>& ref : Cubes)
    if (PlayerCube* cube = ref.Get()) cubes.push_back(cube);
  return cubes;
}

void CubeWrapper::Initialize(int32_t value) {
  for (PlayerCube* cube : LiveCubes()) cube->Initialize(value, false);
}

std::vector<glm::ivec2> CubeWrapper::Shape() const {
  std::vector<glm::ivec2> offsets;
  for (const PlayerCube* cube : LiveCubes()) offsets.push_back({cube->OffsetX, cube->OffsetY});
  return offsets;
}

// Asked on every frame of a drag: it walks the cubes as they are rather than building a list.
bool CubeWrapper::CanPlaceCube(const Slot* originalSlot) const {
  if (!originalSlot) return false;
  for (const engine::Ref<PlayerCube>& ref : Cubes)
    if (const PlayerCube* cube = ref.Get(); cube && !CanTakeCube(*originalSlot, {cube->OffsetX, cube->OffsetY}))
      return false;
  return true;
}

bool CubeWrapper::CanPlaceShape(const std::vector<glm::ivec2>& offsets, const Slot* originalSlot) {
  if (!originalSlot) return false;
  for (const glm::ivec2 offset : offsets)
    if (!CanTakeCube(*originalSlot, offset)) return false;
  return true;
}

std::vector<Slot*> CubeWrapper::GetPlaceableSlots(const Slot* originalSlot) const {
  std::vector<Slot*> slots;
  GetPlaceableSlots(originalSlot, slots);
  return slots;
}

void CubeWrapper::GetPlaceableSlots(const Slot* originalSlot, std::vector<Slot*>& slots) const {
  slots.clear();
  if (!originalSlot) return;
  const int32_t playerRows = LevelLoader::CurrentLevel.PlayerAllowedHeight;
  for (const engine::Ref<PlayerCube>& ref : Cubes) {
    const PlayerCube* cube = ref.Get();
    Slot* target = cube ? SlotMgr::GetSlot(*originalSlot, cube->OffsetX, cube->OffsetY) : nullptr;
    if (target && !target->OccupyingPlayerCube && !target->OccupyingEnemyCube && target->Y < playerRows)
      slots.push_back(target);
  }
}

std::vector<PlayerCube*> CubeWrapper::GetCubesInRow(const Slot& sourceSlot, int32_t row) const {
  std::vector<PlayerCube*> cubes;
  for (PlayerCube* cube : LiveCubes()) {
    const Slot* target = SlotMgr::GetSlot(sourceSlot, cube->OffsetX, cube->OffsetY);
    if (target && target->Y == row) cubes.push_back(cube);
  }
  return cubes;
}

void CubeWrapper::PlaceCube(Slot& slot) {
  IsDraggable = false;
  if (engine::Transform* touchPoint = TouchPoint.Get()) touchPoint->SetPosition(slot.GetTransform().Position());
  GMgr* manager = GMgr::Instance();
  if (manager) manager->IncreaseRageMeter(kPlacementRage);
  OccupySlots(slot);
  if (!manager || !manager->DebugStopGame) GMgr::PlayerDoneEvent.Invoke();
}

void CubeWrapper::OccupySlots(Slot& originalSlot) {
  for (const engine::Ref<PlayerCube>& ref : Cubes) {
    PlayerCube* cube = ref.Get();
    if (!cube) continue;
    if (Slot* target = SlotMgr::GetSlot(originalSlot, cube->OffsetX, cube->OffsetY)) cube->PlaceCube(*target);
    cube->GetTransform().SetParent(nullptr, true);
    // On the board the number has the board's size again, whatever size the group had.
    if (engine::WorldText* label = cube->ValueText.Get()) label->GetTransform().SetLocalScale(glm::vec3(1.0f));
  }
  engine::Destroy(GetGameObject());
}

// [SECTION] readable numbers at rest

float CubeWrapper::LabelBoostAt(float groupScale) {
  // Full boost up to the resting size (so the number grows in with the group when it is
  // offered), none at full size, in proportion between.
  const float towardsFull = std::clamp((groupScale - kRestScale) / (1.0f - kRestScale), 0.0f, 1.0f);
  return kRestLabelBoost + (1.0f - kRestLabelBoost) * towardsFull;
}

void CubeWrapper::LateUpdate() {
  // After the tweens of this frame, so the numbers follow the scale the group is drawn at.
  // Written only when the boost changes: a group held at one size leaves its numbers alone
  // for whatever else animates them.
  const float boost = LabelBoostAt(GetTransform().LocalScale().x);
  if (boost == appliedLabelBoost_) return;
  appliedLabelBoost_ = boost;
  for (const engine::Ref<PlayerCube>& ref : Cubes) {
    const PlayerCube* cube = ref.Get();
    if (engine::WorldText* label = cube ? cube->ValueText.Get() : nullptr)
      label->GetTransform().SetLocalScale(glm::vec3(boost));
  }
}

}  // namespace game
