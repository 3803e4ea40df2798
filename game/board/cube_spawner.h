#pragma once
// CubeSpawner: keeps one group of player cubes on offer at RestPoint from the level's start.
// It draws the group's shape from the template lists (small shapes always, large ones with
// more weight the more room the board has, a rare one now and then), gives every cube of the
// group one value from 1 to 4 (a bonus group after a combo carries 4), shows it at half size,
// and offers the next one when the turn has finished. A board with no free slot left for the
// next group loses the level.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "game/board/cube_wrapper.h"
#include "game/util/scene_singleton.h"

namespace engine {
class Transform;
}

namespace game {

class CubeSpawner final : public SceneSingleton<CubeSpawner> {
 public:
  // [SECTION] tuning
  static constexpr int32_t kMinValue = 1;
  static constexpr int32_t kMaxValueExclusive = 5;
  static constexpr int32_t kBonusValue = 4;
  static constexpr float kShowSeconds = 0.5f;
  // Boards at most this wide get neither large nor rare shapes.
  static constexpr int32_t kNarrowBoardWidth = 4;
  // Each threshold of free places reached adds the large shapes to the draw once more.
  static constexpr int32_t kLargeShapeThresholds[4] = {15, 20, 25, 30};
  // From this many free places the fallback shape is drawn again when it comes up.
  static constexpr int32_t kRedrawFallbackFrom = 11;
  static constexpr int32_t kRareChanceOutOf = 100;

  // [SECTION] scene fields (template names)
  // The list of the last normal draw, rebuilt before every one.
  std::vector<std::string> AvailableCubes;
  // What the tutorial offers at its current step; empty when no tutorial step is running.
  // Only the tutorial fills it, and it empties it when its last step is placed, so the offer
  // goes back to the normal draw (with its fit check) at once.
  std::vector<std::string> TutorialCubes;
  // The first one is the fallback shape: the easiest to place.
  std::vector<std::string> SmallCubesTemplates;
  std::vector<std::string> LargeCubeTemplates;
  std::vector<std::string> LowChanceCubeTemplates;
  std::string BonusCubeTemplate;
  engine::Ref<engine::Transform> RestPoint;
  engine::Ref<CubeWrapper> CurrentCube;
  bool DebugForceBadCubes = false;

  void Awake() override;
  void OnDestroy() override;

  // Offers the next group (the turn's end and the tutorial call this).
  void SpawnCube();
  // After a combo: the next offer is a whole player row, if some player row is empty.
  void ForceBonusCube();
  void DeleteCube();
  // Whether the shape fits on at least one slot of the board.
  bool IsPlaceAvailable(const std::string& cubeTemplate) const;

  bool IsBonusActivated() const { return isBonusActivated; }
  // The template the group on offer was made from (empty before the first offer).
  const std::string& CurrentCubeTemplate() const { return currentCubeTemplate_; }
  int32_t LastCubeIndex() const { return _lastCubeIndex; }

 private:
  void LoadLevel();
  void OnLevelEnd();
  // The tutorial is on and has handed over the cubes of its current step.
  bool IsTutorialStep() const;
  std::string GetRandomLowChanceCube() const;
  std::string GetRandomCube();
  CubeWrapper* MakeAtRestPoint(const std::string& cubeTemplate);
  const std::vector<glm::ivec2>* ShapeOf(const std::string& cubeTemplate) const;

  bool isBonusActivated = false;
  int32_t _lastCubeIndex = -1;
  std::string currentCubeTemplate_;
  // Offsets of each template's cubes, read from one copy the first time it is asked about.
  mutable std::map<std::string, std::vector<glm::ivec2>, std::less<>> shapes_;
};

}  // namespace game
