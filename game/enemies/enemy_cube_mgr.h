#pragma once
// EnemyCubeMgr: the enemy side of a level. When a level has loaded it decides how many enemy
// cubes the level sends and how many lives a row shares, and sends the first row into the
// top row of the board. After every turn it ends the level as lost when an enemy would step
// into the merge row (before anything moves) or when the player's rows are full, moves every
// enemy one row down, and sends the next row while the level has cubes left to send. Each new
// cube's kind comes from the kind table (a kind the level forces, chances gated by level, a
// throttle after every special one); each row's lives are split over its cubes. The level is
// won when its last enemy cube is destroyed.
//
// It subscribes to TurnFinishedEvent when it is made, so on every turn end it runs before the
// cube offer, which subscribes again on every GameStarted.

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/notification.h"
#include "engine/core/ref.h"
#include "game/enemies/enemy_cubes_data.h"
#include "game/util/scene_singleton.h"

namespace game {

class EnemyCube;
class Slot;

class EnemyCubeMgr final : public SceneSingleton<EnemyCubeMgr> {
 public:
  // [SECTION] level constants
  static constexpr int32_t kBaseCubeCount = 45;
  static constexpr int32_t kCubesPerDifficulty = 5;
  // From this difficulty a level sends 60 to 80 cubes, in steps of 5.
  static constexpr int32_t kHardDifficulty = 5;
  static constexpr int32_t kHardCubeCountMiddle = 65;
  static constexpr int32_t kCubesOnLevelFive = 36;
  static constexpr int32_t kFirstLevelLife = 30;
  static constexpr float kSpawnTweenSeconds = 0.5f;
  static constexpr float kMoveSeconds = 0.5f;
  // Row lives: each cube starts with a fifth of the budget; 100 single lives move between
  // random columns, never from a cube already below a tenth of the budget.
  static constexpr int32_t kSplitDivisor = 5;
  static constexpr int32_t kFloorDivisor = 10;
  static constexpr int32_t kLifeMoves = 100;

  // Raised whenever CubesOnLevel may have changed (after a level's first row, after every
  // enemy cube is destroyed).
  static inline engine::Notification<> CubesOnLevelChanged;

  // [SECTION] state
  // Living enemy cubes in spawn order: oldest, lowest rows first.
  std::vector<engine::Ref<EnemyCube>> EnemyCubes;
  // The top row, left to right; new rows enter here.
  std::vector<engine::Ref<Slot>> StartingSlots;
  int32_t StartLifeToDispense = 20;
  // The first level the generator makes (the length of the authored list); from it on a point
  // of difficulty weighs more with every level. The scene sets it; left alone, no level is
  // generated as far as the waves are concerned.
  int32_t FirstGeneratedLevel = std::numeric_limits<int32_t>::max();
  // On generated levels each point of difficulty adds this many more tenths of a life to a
  // row's budget with every level past FirstGeneratedLevel; 0 keeps the authored levels'
  // fixed weight everywhere. The content sets it (levels.json, LevelGenerator).
  int32_t GeneratedLifeTenthsPerLevel = 0;
  // This level's enemy cubes not yet destroyed: on the board plus still to come.
  int32_t CubesOnLevel = 0;
  int32_t CubesLeftToSpawn = 0;

  // [SECTION] scene fields
  std::string EnemyCubeTemplate;
  std::vector<EnemyCubeData> EnemyCubesData;
  // Normal cubes still to come before a normal level may draw a special kind again; kept
  // from one level to the next.
  int32_t BoostersThrottle = 0;

  // The life budget the next row will share.
  int32_t LifeToDispense() const { return _lifeToDispense; }

  void Awake() override;
  void OnDestroy() override;

  // On TurnFinishedEvent: the loss checks, every enemy one row down, TurnEndedEvent, the next row.
  void MoveDown();
  void SpawnRow();
  // A new cube of the chosen kind at the slot, not yet connected or initialised.
  EnemyCube* SpawnCube(const Slot& startingSlot);
  // Developer tool: one cube of `cubeTemplate` with 20 lives at `slot`, or at the first empty
  // slot of the enemy area when none is given. The level's counts stay as they are.
  EnemyCube* DebugSpawnCube(std::string_view cubeTemplate, Slot* slot = nullptr);

 private:
  void LoadLevel();
  void ClearCubes();
  int32_t LevelCubeCount(int32_t level, int32_t difficulty) const;
  int32_t FirstRowLife(int32_t level, int32_t difficulty) const;
  int32_t GeneratedLives(int32_t level, int32_t difficulty) const;
  std::vector<int32_t> CalculateLives(int32_t totalAmount) const;
  void GrowLifeBudget();
  void ComputeBonusChances();
  const EnemyCubeData* ChooseKind(const std::vector<const EnemyCubeData*>& candidates);
  // The template's cube at the slot; the normal cube when the template is missing or makes
  // no enemy cube.
  EnemyCube* MakeCube(std::string_view cubeTemplate, const Slot& slot);
  void ScaleIn(EnemyCube& cube) const;
  void ConnectToSlot(EnemyCube& cube, Slot& slot);
  void OnCubeDestroyed(EnemyCube* cube);

  int32_t _lifeToDispense = 0;
  // While the previous level's cubes are cleared at a load: they count toward nothing.
  bool clearingLevel_ = false;
  // Kinds already reported as missing, so a bonus level of them logs once.
  std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace game
