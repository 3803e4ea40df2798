// SlotMgr's turn operations: the row merge after every placement, the turn start that
// follows it, the merge prediction the drag highlight asks for, and the obstacles placed at
// the end of a turn. The grid and its queries are in slot_mgr.cpp.

#include <algorithm>

#include "engine/core/log.h"
#include "engine/runtime/scene_api.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/tweens.h"
#include "game/audio/audio_manager.h"
#include "game/audio/vibration_mgr.h"
#include "game/board/cube_spawner.h"
#include "game/board/player_cube.h"
#include "game/board/slot_mgr.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/combo_text_ui.h"
#include "game/levels/level_loader.h"
#include "game/levels/obstacle_box.h"
#include "game/levels/obstacle_merge.h"
#include "game/levels/obstacle_multiplier.h"
#include "game/pools/game_pool.h"
#include "game/pools/pool_names.h"

namespace game {
namespace {

template <class T>
bool Holds(const Slot& slot) {
  return dynamic_cast<const T*>(slot.Obstacle.Get()) != nullptr;
}

PlayerCube* MergeCubeOfColumn(size_t column) {
  const LevelLoader* loader = LevelLoader::Instance();
  if (!loader || column >= loader->MergeCubes.size()) return nullptr;
  const MergeCube* merge = loader->MergeCubes[column].Get();
  return merge ? merge->PlayerCube.Get() : nullptr;
}

// The merge sparks of one column, once its flights have come down.
void PlayMergeSparks(glm::vec3 position) {
  GamePool* pool = GamePool::Instance();
  engine::GameObject* sparks = pool ? pool->Spawn(PoolNames::MergePS, position, glm::vec3(0.0f)) : nullptr;
  if (!sparks) return;
  if (auto* particles = sparks->GetComponent<engine::ParticleSystem>()) particles->Play(true);
}

// A cube that has flown into its column's merge cube adds its value there, as it is now
// (a multiplier may have acted on it during the flight), and leaves the board.
void LandInMergeCube(const engine::Ref<PlayerCube>& mergeRef, const engine::Ref<PlayerCube>& cubeRef) {
  PlayerCube* cube = cubeRef.Get();
  if (!cube) return;
  if (PlayerCube* merge = mergeRef.Get()) merge->Initialize(merge->Value + cube->Value, false);
  VibrationMgr::VibrateTransient(1.0f, 1.0f);
  cube->DestroyCube(false);
}

// Frame times are sums of float-sized steps: a wait that lands on a frame still ends there, by
// the same allowance the routines' waits have.
constexpr double kTimeEpsilon = 1e-7;

double Now() { return engine::Runtime::Current().GetClock().Time(); }

}  // namespace

// [SECTION] row merge

void SlotMgr::TryMerge() {
  int32_t merged = 0;
  // The cubes leave their slots only when their flights end, so a row's merge does not change
  // what the rows above it look like to this loop.
  for (int32_t row = 1; row < LevelLoader::CurrentLevel.PlayerAllowedHeight; ++row) {
    if (!IsLaneFull(row)) continue;
    PerformMerge(row);
    ++merged;
  }
  if (merged > 0) DelayedTurnStart();
  else GMgr::TurnStartedEvent.Invoke();
  if (merged > 1) {
    if (game::CubeSpawner* spawner = CubeSpawner.Get()) spawner->ForceBonusCube();
    if (game::ComboTextUI* combo = ComboTextUI.Get()) combo->StartAnimation();
  }
  if (GMgr* manager = GMgr::Instance()) manager->IncreaseRageMeter(kRagePerMergedRow * static_cast<float>(merged));
}

void SlotMgr::PerformMerge(int32_t row) {
  size_t next = 0;  // the slots come by rising X: the nth is in column n
  for (Slot* rowSlot : RowSlots(row)) {
    Slot& slot = *rowSlot;
    const size_t column = next++;
    PlayerCube* merge = MergeCubeOfColumn(column);
    PlayerCube* cube = slot.OccupyingPlayerCube.Get();
    if (cube) {
      if (!merge) {
        engine::Log::Error("PerformMerge: no merge cube in column {}", column);
        continue;
      }
      engine::Transform& body = cube->GetTransform();
      engine::Tweens::Kill(body, true);
      if (engine::Transform* wrapper = cube->ScalingWrapper.Get()) engine::Tweens::Kill(*wrapper, true);
      // Up, along the column to the merge row, and down into the merge cube: an arc. Columns
      // leave one after the other, left to right.
      const float s = kColumnStagger * static_cast<float>(column);
      const float mergeZ = merge->GetTransform().Position().z;
      // The sequence has no target on purpose: a multiplier re-initialising the cube during
      // its flight kills the cube's own tweens, and must not cut the flight short.
      engine::Tweens::NewSequence()
          .Insert(s, engine::Tweens::MoveY(body, kFlightLift, kLiftSeconds).SetRelative().SetEase(engine::Ease::OutSine))
          .Insert(s + kGlideStart, engine::Tweens::MoveZ(body, mergeZ, kGlideSeconds).SetEase(engine::Ease::InCubic))
          .Insert(s + kDropStart,
                  engine::Tweens::MoveY(body, -kFlightLift, kDropSeconds).SetRelative().SetEase(engine::Ease::InCubic))
          .OnComplete([mergeRef = engine::Ref<PlayerCube>(merge), cubeRef = engine::Ref<PlayerCube>(cube)] {
            LandInMergeCube(mergeRef, cubeRef);
          });
    } else if (auto* obstacle = dynamic_cast<ObstacleMerge*>(slot.Obstacle.Get())) {
      obstacle->AnimateCubes(static_cast<int32_t>(column));
    }
    // A stone stays where it is.
  }
  // The sparks keep real time, like the particles they play: a sped-up game still shows them
  // where the cubes land.
  for (int32_t c = 0; c < LevelLoader::CurrentLevel.Width; ++c) {
    const Slot* mergeSlot = GetSlot(c, 0);
    if (!mergeSlot) continue;
    const glm::vec3 at = mergeSlot->GetTransform().Position() + glm::vec3(0.0f, kSparksHeight, 0.0f);
    engine::Tweens::DelayedCall(kColumnStagger * static_cast<float>(c) + kSparksAfter, [at] { PlayMergeSparks(at); });
  }
}

void SlotMgr::DelayedTurnStart() {
  engine::Tweens::NewSequence().InsertCallback(kMergeSoundAt, [] {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(FxType::MERGE, FxPlayMode::FRAME, 1.0f, 1.0f);
  });
  // Every flight of the row (0.65 s plus 0.05 s per column) has landed before the units leave.
  // A board that is switched off runs no routines: its turn does not start, as a routine of
  // its own would not have.
  if (turnStarter_.IsRunning()) turnStartsAt_.push_back(Now() + static_cast<double>(kTurnStartAfterMerge));
}

engine::Routine SlotMgr::ResumeTurnStarts() {
  while (true) {
    co_await engine::NextFrame{};
    // In the order the merges came; a merge made by a handler meanwhile waits its own second.
    for (size_t i = 0; i < turnStartsAt_.size();) {
      if (Now() + kTimeEpsilon < turnStartsAt_[i]) {
        ++i;
        continue;
      }
      turnStartsAt_.erase(turnStartsAt_.begin() + static_cast<std::ptrdiff_t>(i));
      GMgr::TurnStartedEvent.Invoke();
    }
  }
}

std::vector<int32_t> SlotMgr::CanMerge(const std::vector<Slot*>& possibleSlots) const {
  std::vector<int32_t> rows;
  CanMerge(possibleSlots, rows);
  return rows;
}

void SlotMgr::CanMerge(const std::vector<Slot*>& possibleSlots, std::vector<int32_t>& rows) const {
  rows.clear();
  const Level& level = LevelLoader::CurrentLevel;
  for (int32_t row = 1; row < level.PlayerAllowedHeight; ++row) {
    int32_t filled = 0;
    for (const engine::Ref<Slot>& ref : Slots) {
      const Slot* slot = ref.Get();
      if (slot && slot->Y == row && (slot->OccupyingPlayerCube || Holds<ObstacleMerge>(*slot))) ++filled;
    }
    filled += static_cast<int32_t>(
        std::count_if(possibleSlots.begin(), possibleSlots.end(), [row](const Slot* s) { return s && s->Y == row; }));
    if (filled == level.Width) rows.push_back(row);
  }
}

// [SECTION] new obstacles

template <class T>
void SlotMgr::TrySpawningObstacle(int32_t count, const std::string& obstacleTemplate) {
  if (count <= 0) return;
  const auto onBoard = std::count_if(Slots.begin(), Slots.end(), [](const engine::Ref<Slot>& ref) {
    const Slot* slot = ref.Get();
    return slot && Holds<T>(*slot);
  });
  if (onBoard >= count) return;
  Slot* slot = GetRandomFreeSlot();
  if (!slot) return;
  engine::GameObject* object = engine::Instantiate(obstacleTemplate, nullptr);
  if (!object) return;
  LevelLoader* loader = LevelLoader::Instance();
  if (loader) loader->LevelObjects.emplace_back(object);
  auto* obstacle = object->GetComponent<BaseObstacle>();
  if (!obstacle) {
    engine::Log::Error("TrySpawningObstacles: template \"{}\" makes no obstacle", obstacleTemplate);
    return;
  }
  slot->Obstacle = obstacle;
  obstacle->ConnectedSlot = slot;
  object->GetTransform().SetPosition(slot->GetTransform().Position());
}

void SlotMgr::TrySpawningObstacles() {
  const Level& level = LevelLoader::CurrentLevel;
  const bool obstacleTurn = RoundNumber >= 1 && RoundNumber % 2 == 0;
  if (obstacleTurn && GetAvailablePlaceCount() >= level.Width) {
    TrySpawningObstacle<ObstacleMultiplier>(level.MultipliersCount, ObstacleMultiplierTemplate);
    TrySpawningObstacle<ObstacleMerge>(level.PlusObstacleCount, ObstacleMergeTemplate);
    TrySpawningObstacle<ObstacleBox>(level.BoxObstacleCount, ObstacleBoxTemplate);
  }
  ++RoundNumber;
}

}  // namespace game
