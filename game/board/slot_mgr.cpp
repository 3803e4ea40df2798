#include "game/board/slot_mgr.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/runtime/scene_api.h"
#include "game/board/player_cube.h"
#include "game/enemies/enemy_cube.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/base_obstacle.h"
#include "game/levels/level_loader.h"
#include "game/levels/obstacle_merge.h"
#include "game/levels/obstacle_multiplier.h"
#include "game/levels/obstacle_stone.h"

namespace game {
namespace {

constexpr float kSlotSpacing = 2.0f;

bool HasAnyCube(const Slot& slot) { return slot.OccupyingPlayerCube || slot.OccupyingEnemyCube; }

template <class T>
bool ObstacleIs(const Slot& slot) {
  return dynamic_cast<const T*>(slot.Obstacle.Get()) != nullptr;
}

bool IsPlayerRow(int32_t y) { return y >= 1 && y < LevelLoader::CurrentLevel.PlayerAllowedHeight; }

// Merged turns waiting at once: one per placement, and a placement waits for the turn's end.
constexpr size_t kTurnStartCapacity = 4;

}  // namespace

// [SECTION] lifecycle

void SlotMgr::Awake() {
  SceneSingleton::Awake();
  // A second board destroys itself and must neither merge nor launch the first one's rows.
  if (Instance() != this) return;
  GMgr::PlayerDoneEvent.Remove(this, &SlotMgr::TryMerge);
  GMgr::PlayerDoneEvent.Add(this, &SlotMgr::TryMerge);
  GMgr::TurnStartedEvent.Remove(this, &SlotMgr::StartSpawning);
  GMgr::TurnStartedEvent.Add(this, &SlotMgr::StartSpawning);
  turnStartsAt_.reserve(kTurnStartCapacity);
}

void SlotMgr::OnEnable() {
  if (Instance() != this || turnStarter_.IsRunning()) return;
  turnStartsAt_.clear();
  turnStarter_ = StartRoutine(ResumeTurnStarts());
}

void SlotMgr::OnDestroy() {
  GMgr::PlayerDoneEvent.Remove(this, &SlotMgr::TryMerge);
  GMgr::TurnStartedEvent.Remove(this, &SlotMgr::StartSpawning);
}

// [SECTION] building

void SlotMgr::DestroySlots() {
  for (const engine::Ref<Slot>& ref : Slots)
    if (Slot* slot = ref.Get()) engine::Destroy(slot->GetGameObject());
  Slots.clear();
}

void SlotMgr::SpawnSlots() {
  DestroySlots();
  const Level& level = LevelLoader::CurrentLevel;
  engine::Transform* parent = SlotParent.Get();
  for (int32_t y = 0; y < level.Height; ++y) {
    for (int32_t x = 0; x < level.Width; ++x) {
      engine::GameObject* object = engine::Instantiate(SlotTemplate, parent);
      Slot* slot = object ? object->GetComponent<Slot>() : nullptr;
      if (!slot) {
        engine::Log::Error("SpawnSlots: template \"{}\" makes no slot", SlotTemplate);
        if (object) engine::Destroy(*object);
        return;
      }
      slot->X = x;
      slot->Y = y;
      object->GetTransform().SetLocalPosition(
          {kSlotSpacing * static_cast<float>(x), 0.0f, kSlotSpacing * static_cast<float>(y)});
      Slots.emplace_back(slot);
    }
  }
}

// [SECTION] lookups

std::vector<Slot*> SlotMgr::GetRow(int32_t rowID) const {
  std::vector<Slot*> row;
  for (Slot* slot : RowSlots(rowID)) row.push_back(slot);
  return row;
}

std::vector<Slot*> SlotMgr::GetColumn(int32_t columnId) const {
  std::vector<Slot*> column;
  for (Slot* slot : LiveSlots())
    if (slot->X == columnId) column.push_back(slot);
  return column;
}

// Asked on every frame of a drag: it walks the slots as they are rather than building a list.
Slot* SlotMgr::GetSlot(int32_t x, int32_t y) {
  const SlotMgr* board = Instance();
  if (!board) return nullptr;
  for (const engine::Ref<Slot>& ref : board->Slots)
    if (Slot* slot = ref.Get(); slot && slot->X == x && slot->Y == y) return slot;
  return nullptr;
}

Slot* SlotMgr::GetSlot(const Slot& relativeSlot, int32_t offsetX, int32_t offsetY) {
  return GetSlot(relativeSlot.X + offsetX, relativeSlot.Y + offsetY);
}

// [SECTION] how full the board is

bool SlotMgr::IsLaneFull(int32_t row) const {
  for (const Slot* slot : RowSlots(row)) {
    const bool filled =
        slot->OccupyingPlayerCube || ObstacleIs<ObstacleStone>(*slot) || ObstacleIs<ObstacleMerge>(*slot);
    if (!filled) return false;
  }
  return true;
}

bool SlotMgr::IsBoardFull() const {
  for (Slot* slot : LiveSlots()) {
    const bool obstacleFree = !slot->Obstacle || ObstacleIs<ObstacleMultiplier>(*slot);
    if (!HasAnyCube(*slot) && obstacleFree) return false;
  }
  return true;
}

bool SlotMgr::AreAllPlayerSlotsTaken() const {
  for (Slot* slot : LiveSlots()) {
    if (!IsPlayerRow(slot->Y)) continue;
    // A slot the offer could still place a cube on is not taken: the same rule as the
    // placement check, so a free multiplier cell never loses a level with a move left.
    const BaseObstacle* obstacle = slot->Obstacle.Get();
    if (!HasAnyCube(*slot) && (!obstacle || !obstacle->BlocksPlacement)) return false;
  }
  return true;
}

bool SlotMgr::IsAnyPlayerRowEmpty() const {
  const int32_t playerRows = LevelLoader::CurrentLevel.PlayerAllowedHeight;
  for (int32_t row = 1; row < playerRows; ++row) {
    const SlotWalk slots = RowSlots(row);
    const bool empty =
        std::none_of(slots.begin(), slots.end(), [](const Slot* slot) { return HasAnyCube(*slot) || slot->Obstacle; });
    // A row the board does not have is no empty row to offer a cube to.
    if (!slots.empty() && empty) return true;
  }
  return false;
}

int32_t SlotMgr::GetAvailablePlaceCount() const {
  int32_t count = 0;
  for (Slot* slot : LiveSlots()) {
    const BaseObstacle* obstacle = slot->Obstacle.Get();
    if (!HasAnyCube(*slot) && (!obstacle || !obstacle->BlocksPlacement)) ++count;
  }
  return count;
}

Slot* SlotMgr::GetRandomFreeSlot() const {
  const int32_t playerRows = LevelLoader::CurrentLevel.PlayerAllowedHeight;
  const auto eligible = [playerRows](const Slot* slot) {
    const bool rowAllowed = slot->Y > 1 && slot->Y < playerRows;
    return rowAllowed && !HasAnyCube(*slot) && !slot->Obstacle;
  };
  // Counted, then walked to the one drawn: the same draw as from a list of them.
  const SlotWalk slots = LiveSlots();
  const auto count = static_cast<int32_t>(std::count_if(slots.begin(), slots.end(), eligible));
  if (count == 0) return nullptr;
  int32_t drawn = engine::Random::Range(0, count);
  for (Slot* slot : slots)
    if (eligible(slot) && drawn-- == 0) return slot;
  return nullptr;
}

std::vector<Slot*> SlotMgr::GetSlotsToDestroyRevive() const {
  std::vector<Slot*> result;
  for (Slot* slot : LiveSlots()) {
    const bool inPlayerArea = slot->Y < LevelLoader::CurrentLevel.PlayerAllowedHeight;
    if (inPlayerArea && slot->OccupyingEnemyCube) result.push_back(slot);
  }
  return result;
}

void SlotMgr::DeletePlayerCubes() {
  for (Slot* slot : LiveSlots()) {
    PlayerCube* cube = slot->OccupyingPlayerCube.Get();
    if (cube && !cube->IsMergeCube) cube->DestroyCube(false);
  }
}


}  // namespace game
