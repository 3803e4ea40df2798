#include "game/enemies/enemy_cube_mgr.h"

#include <algorithm>
#include <array>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/scene_api.h"
#include "engine/core/transform.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/tweens.h"
#include "game/board/player_cube.h"
#include "game/board/slot.h"
#include "game/board/slot_mgr.h"
#include "game/enemies/enemy_cube.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/base_obstacle.h"
#include "game/levels/level_loader.h"
#include "game/persistence/storage.h"

namespace game {
namespace {

// Bonus levels send more cubes the wider the board: entry Width - 4, for widths 4 to 10.
constexpr int32_t kBonusMinWidth = 4;
constexpr std::array<int32_t, 7> kBonusCubeCounts{45, 55, 75, 85, 95, 105, 125};
constexpr int32_t kDebugLife = 20;
// Rolls are percentages: 0 to 99.
constexpr int32_t kRollRange = 100;
// Normal cubes that follow a special one: 5 to 9 on a normal level, 4 to 7 on a bonus level.
constexpr int32_t kThrottleMin = 5;
constexpr int32_t kThrottleMaxExclusive = 10;
constexpr int32_t kBonusThrottleMin = 4;
constexpr int32_t kBonusThrottleMaxExclusive = 8;
// Bonus levels try only their first few candidates.
constexpr size_t kBonusCandidates = 3;

// The stored difficulty as a whole number, 0 for anything below 1 (or not a number).
int32_t WholeDifficulty() {
  const float difficulty = Storage::DifficultyLevel.Get();
  constexpr float kCeiling = 1.0e6f;  // keeps the conversion defined for any stored value
  return difficulty > 0.0f ? static_cast<int32_t>(std::min(difficulty, kCeiling)) : 0;
}

// What the difficulty adds to a row's lives, per point, by level: a gentle start, then the
// full weight from the seventh level on.
float BudgetFactor(int32_t level) {
  if (level <= 2) return 2.0f;
  if (level <= 5) return 3.5f;
  return 5.0f;
}

// Bonus levels bring more cubes at high difficulty.
int32_t BonusDifficultyCubes(int32_t difficulty) {
  if (difficulty < 20) return 0;
  if (difficulty < 40) return 10;
  if (difficulty < 60) return 20;
  if (difficulty < 80) return 30;
  return 40;
}

int32_t Roll() { return engine::Random::Range(0, kRollRange); }

}  // namespace

// [SECTION] lifecycle

void EnemyCubeMgr::Awake() {
  SceneSingleton::Awake();
  if (Instance() != this) return;
  EnemyCube::CubeDestroyedEvent.Remove(this, &EnemyCubeMgr::OnCubeDestroyed);
  EnemyCube::CubeDestroyedEvent.Add(this, &EnemyCubeMgr::OnCubeDestroyed);
  GMgr::TurnFinishedEvent.Remove(this, &EnemyCubeMgr::MoveDown);
  GMgr::TurnFinishedEvent.Add(this, &EnemyCubeMgr::MoveDown);
  GMgr::OnLevelLoaded.Remove(this, &EnemyCubeMgr::LoadLevel);
  GMgr::OnLevelLoaded.Add(this, &EnemyCubeMgr::LoadLevel);
}

void EnemyCubeMgr::OnDestroy() {
  EnemyCube::CubeDestroyedEvent.Remove(this, &EnemyCubeMgr::OnCubeDestroyed);
  GMgr::TurnFinishedEvent.Remove(this, &EnemyCubeMgr::MoveDown);
  GMgr::OnLevelLoaded.Remove(this, &EnemyCubeMgr::LoadLevel);
}

// [SECTION] the level start

void EnemyCubeMgr::LoadLevel() {
  const Level& level = LevelLoader::CurrentLevel;
  StartingSlots.clear();
  if (const SlotMgr* board = SlotMgr::Instance())
    for (Slot* slot : board->GetRow(level.Height - 1)) StartingSlots.emplace_back(slot);
  ClearCubes();

  const int32_t levelTotal = Storage::LevelTotal.Get();
  const int32_t difficulty = WholeDifficulty();
  CubesOnLevel = LevelCubeCount(levelTotal, difficulty);
  _lifeToDispense = FirstRowLife(levelTotal, difficulty);
  CubesLeftToSpawn = CubesOnLevel;
  SpawnRow();
  CubesOnLevelChanged.Invoke();
}

// Last to first, without reward. They belong to a level that is over (or being restarted),
// so they count toward nothing: clearing the last cubes of a restarted level is no win.
void EnemyCubeMgr::ClearCubes() {
  clearingLevel_ = true;
  const std::vector<engine::Ref<EnemyCube>> cubes = EnemyCubes;
  for (auto it = cubes.rbegin(); it != cubes.rend(); ++it)
    if (EnemyCube* cube = it->Get()) cube->DestroyCube(false);
  EnemyCubes.clear();
  clearingLevel_ = false;
}

int32_t EnemyCubeMgr::LevelCubeCount(int32_t level, int32_t difficulty) const {
  int32_t count = kBaseCubeCount + kCubesPerDifficulty * difficulty;
  // Drawn whenever the difficulty is high, even where a rule below replaces the count, so that
  // the draws that follow do not depend on the level's number.
  if (difficulty >= kHardDifficulty) count = kHardCubeCountMiddle + kCubesPerDifficulty * engine::Random::Range(-1, 4);
  if (level == 5) count = kCubesOnLevelFive;
  if (GMgr::IsBonusLevel()) {
    count = kBonusCubeCounts.front();
    const int32_t width = LevelLoader::CurrentLevel.Width;
    const int32_t entry = width - kBonusMinWidth;
    if (entry >= 0 && entry < static_cast<int32_t>(kBonusCubeCounts.size()))
      count = kBonusCubeCounts[static_cast<size_t>(entry)];
    count += BonusDifficultyCubes(difficulty);
  }
  return count;
}

int32_t EnemyCubeMgr::FirstRowLife(int32_t level, int32_t difficulty) const {
  if (GMgr::IsBonusLevel()) return StartLifeToDispense + 2 * difficulty;
  if (level == 0) return kFirstLevelLife;
  return StartLifeToDispense + static_cast<int32_t>(static_cast<float>(difficulty) * BudgetFactor(level)) +
         GeneratedLives(level, difficulty);
}

// The difficulty is capped, but the player's upgrades keep growing level after level: with a
// fixed weight the capped difficulty hardly ever cost a generated level, and winning or
// losing changed nothing that mattered. So on generated levels a point of
// difficulty weighs more with every level, and the adaptive difficulty keeps its grip: it
// settles wherever the player's power stands. Bonus levels stay the breather they are.
int32_t EnemyCubeMgr::GeneratedLives(int32_t level, int32_t difficulty) const {
  if (level <= FirstGeneratedLevel || GeneratedLifeTenthsPerLevel <= 0) return 0;
  // In whole numbers, so that a row's budget is the same on every machine.
  const int64_t tenths = int64_t{difficulty} * GeneratedLifeTenthsPerLevel * (int64_t{level} - FirstGeneratedLevel);
  // A developer's difficulty on a far level must still make a representable budget.
  constexpr int64_t kMostLives = 1'000'000'000;
  return static_cast<int32_t>(std::min(tenths / 10, kMostLives));
}

// [SECTION] rows

void EnemyCubeMgr::SpawnRow() {
  const std::vector<int32_t> lives = CalculateLives(_lifeToDispense);
  // Against the whole row's largest, also when the row is cut short.
  const int32_t maxValue = lives.empty() ? 0 : *std::max_element(lives.begin(), lives.end());
  for (size_t i = 0; i < StartingSlots.size() && i < lives.size() && CubesLeftToSpawn > 0; ++i) {
    Slot* slot = StartingSlots[i].Get();
    EnemyCube* cube = slot ? SpawnCube(*slot) : nullptr;
    if (!cube) continue;
    ConnectToSlot(*cube, *slot);
    ScaleIn(*cube);
    cube->Initialize(lives[i], maxValue);
    EnemyCubes.emplace_back(cube);
    --CubesLeftToSpawn;
  }
  GrowLifeBudget();
}

std::vector<int32_t> EnemyCubeMgr::CalculateLives(int32_t totalAmount) const {
  const int32_t width = std::max(LevelLoader::CurrentLevel.Width, 0);
  std::vector<int32_t> lives(static_cast<size_t>(width), totalAmount / kSplitDivisor);
  if (width == 0) return lives;
  // Single lives wander between columns so that a row is never flat, but no cube is drained
  // below about a tenth of the budget.
  const int32_t floor = totalAmount / kFloorDivisor;
  for (int32_t move = 0; move < kLifeMoves; ++move) {
    const auto from = static_cast<size_t>(engine::Random::Range(0, width));
    const auto to = static_cast<size_t>(engine::Random::Range(0, width));
    if (lives[from] < floor) continue;
    --lives[from];
    ++lives[to];
  }
  return lives;
}

// Every row is a little tougher than the last, faster on later levels and towards the end.
void EnemyCubeMgr::GrowLifeBudget() {
  const int32_t level = Storage::LevelTotal.Get();
  _lifeToDispense += 2;
  if (level >= 4) _lifeToDispense += 2;
  if (level >= 7) _lifeToDispense += 1;
  if (CubesLeftToSpawn <= 15) _lifeToDispense += 2;
}

// [SECTION] kinds

EnemyCube* EnemyCubeMgr::SpawnCube(const Slot& startingSlot) {
  const int32_t level = Storage::LevelTotal.Get();
  std::vector<const EnemyCubeData*> candidates;
  for (const EnemyCubeData& row : EnemyCubesData)
    if (row.ShowUpLevel <= level) candidates.push_back(&row);

  // The level's own kind comes third in its first row, whatever the chances say.
  const std::string& forced = LevelLoader::CurrentLevel.ForceSpawnEnemyCube;
  if (CubesLeftToSpawn == CubesOnLevel - 2 && !forced.empty()) return MakeCube(forced, startingSlot);

  ComputeBonusChances();
  if (const EnemyCubeData* chosen = ChooseKind(candidates)) return MakeCube(chosen->Template, startingSlot);

  const bool bonusDefault = GMgr::IsBonusLevel() && EnemyCubesData.size() > game::EnemyCubesData::kBonusLevelRow;
  EnemyCube* cube =
      MakeCube(bonusDefault ? EnemyCubesData[game::EnemyCubesData::kBonusLevelRow].Template : EnemyCubeTemplate,
               startingSlot);
  BoostersThrottle = std::max(0, BoostersThrottle - 1);
  return cube;
}

// The level's factors scale the bomb and rocket chances of bonus levels.
void EnemyCubeMgr::ComputeBonusChances() {
  const Level& level = LevelLoader::CurrentLevel;
  const std::array<std::pair<size_t, float>, 3> factors{{
      {game::EnemyCubesData::kBombRow, level.BombSpawnChance},
      {game::EnemyCubesData::kHorizontalRocketRow, level.HorizontalRocketChance},
      {game::EnemyCubesData::kVerticalRocketRow, level.VerticalRocketChance},
  }};
  for (const auto& [row, factor] : factors) {
    if (row >= EnemyCubesData.size()) continue;
    EnemyCubeData& data = EnemyCubesData[row];
    data.RealSpawnChance = static_cast<int32_t>(static_cast<float>(data.SpawnChance) * factor);
  }
}

// Candidates are tried in table order, each with a roll of its own; the first whose chance
// reaches its roll is the kind. Normal levels wait out the throttle first; bonus levels
// ignore it.
const EnemyCubeData* EnemyCubeMgr::ChooseKind(const std::vector<const EnemyCubeData*>& candidates) {
  if (GMgr::IsBonusLevel()) {
    const size_t tries = std::min(kBonusCandidates, candidates.size());
    for (size_t i = 0; i < tries; ++i) {
      if (candidates[i]->RealSpawnChance < Roll()) continue;
      BoostersThrottle = engine::Random::Range(kBonusThrottleMin, kBonusThrottleMaxExclusive);
      return candidates[i];
    }
    return nullptr;
  }
  if (BoostersThrottle > 0) return nullptr;
  for (const EnemyCubeData* candidate : candidates) {
    if (candidate->SpawnChance < Roll()) continue;
    BoostersThrottle = engine::Random::Range(kThrottleMin, kThrottleMaxExclusive);
    return candidate;
  }
  return nullptr;
}

EnemyCube* EnemyCubeMgr::MakeCube(std::string_view cubeTemplate, const Slot& slot) {
  std::string_view name = cubeTemplate;
  if (name != EnemyCubeTemplate && !engine::Runtime::Current().GetTemplates().Has(name)) {
    if (reportedMissing_.insert(std::string(name)).second)
      engine::Log::Warning("Enemy kind \"{}\" has no template yet; a normal enemy cube stands in", name);
    name = EnemyCubeTemplate;
  }
  engine::GameObject* object = engine::Instantiate(name, slot.GetTransform().Position());
  if (!object) return nullptr;
  EnemyCube* cube = object->GetComponent<EnemyCube>();
  if (!cube) {
    engine::Log::Error("The template \"{}\" makes no enemy cube", name);
    engine::Destroy(*object);
  }
  return cube;
}

void EnemyCubeMgr::ScaleIn(EnemyCube& cube) const {
  engine::Transform& transform = cube.GetTransform();
  engine::Tweens::Kill(transform, true);
  transform.SetLocalScale(glm::vec3(0.0f));
  engine::Tweens::Scale(transform, 1.0f, kSpawnTweenSeconds).SetDelay(kSpawnTweenSeconds).SetEase(engine::Ease::OutBack);
}

// [SECTION] turn end

void EnemyCubeMgr::MoveDown() {
  GMgr* manager = GMgr::Instance();
  // An enemy about to step into the merge row ends the level where everything stands.
  for (const engine::Ref<EnemyCube>& ref : EnemyCubes) {
    const EnemyCube* cube = ref.Get();
    const Slot* slot = cube ? cube->ConnectedSlot.Get() : nullptr;
    const Slot* below = slot ? SlotMgr::GetSlot(*slot, 0, -1) : nullptr;
    if (!below || below->Y != 0) continue;
    if (manager) manager->EndLevel(false);
    GMgr::TurnEndedEvent.Invoke();
    return;
  }

  // Lowest first, so every cube has left its slot before the one above steps into it.
  for (size_t i = 0; i < EnemyCubes.size(); ++i) {
    EnemyCube* cube = EnemyCubes[i].Get();
    const Slot* slot = cube ? cube->ConnectedSlot.Get() : nullptr;
    Slot* below = slot ? SlotMgr::GetSlot(*slot, 0, -1) : nullptr;
    if (!below) continue;
    ConnectToSlot(*cube, *below);
    engine::Transform& transform = cube->GetTransform();
    engine::Tweens::Kill(transform, true);
    engine::Tweens::MoveZ(transform, below->GetTransform().Position().z, kMoveSeconds);
  }

  const SlotMgr* board = SlotMgr::Instance();
  if (board && board->AreAllPlayerSlotsTaken()) {
    if (manager) manager->EndLevel(false);
    engine::Log::Info("All player slots taken. Level failed");
  }
  GMgr::TurnEndedEvent.Invoke();
  if (CubesLeftToSpawn > 0) SpawnRow();
}

// Only the cube's own claim on its old slot goes: a cube that has stepped in since keeps it.
void EnemyCubeMgr::ConnectToSlot(EnemyCube& cube, Slot& slot) {
  if (Slot* old = cube.ConnectedSlot.Get(); old && old->OccupyingEnemyCube.Get() == &cube)
    old->OccupyingEnemyCube.Reset();
  cube.ConnectedSlot = &slot;
  slot.OnEnemyCubePlaced(&cube);
}

void EnemyCubeMgr::OnCubeDestroyed(EnemyCube* cube) {
  std::erase_if(EnemyCubes, [cube](const engine::Ref<EnemyCube>& ref) { return ref.Get() == cube; });
  if (clearingLevel_) return;
  --CubesOnLevel;
  if (CubesOnLevel == 0) {
    GMgr* manager = GMgr::Instance();
    if (manager && !manager->LevelEnded) manager->EndLevel(true);
  }
  CubesOnLevelChanged.Invoke();
}

// [SECTION] developer tools

EnemyCube* EnemyCubeMgr::DebugSpawnCube(std::string_view cubeTemplate, Slot* slot) {
  if (!slot) {
    const SlotMgr* board = SlotMgr::Instance();
    const int32_t enemyArea = LevelLoader::CurrentLevel.PlayerAllowedHeight;
    if (board) {
      for (const engine::Ref<Slot>& ref : board->Slots) {
        Slot* candidate = ref.Get();
        if (!candidate || candidate->Y < enemyArea) continue;
        if (candidate->OccupyingEnemyCube || candidate->Obstacle || candidate->OccupyingPlayerCube) continue;
        slot = candidate;
        break;
      }
    }
  }
  if (!slot) {
    engine::Log::Warning("DebugSpawnCube: no free slot in the enemy area");
    return nullptr;
  }
  EnemyCube* cube = MakeCube(cubeTemplate, *slot);
  if (!cube) return nullptr;
  ConnectToSlot(*cube, *slot);
  ScaleIn(*cube);
  cube->Initialize(kDebugLife, kDebugLife);
  EnemyCubes.emplace_back(cube);
  return cube;
}

}  // namespace game
