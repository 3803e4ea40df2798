#pragma once
// Tutorial: the first level teaches the one gesture of the game in three forced steps. At
// each step the cube offer holds one prescribed cube, a ghost cube marks its target slot on
// the first player row (columns 0, 2 and 4 in turn), the hand drags from the offer to the
// ghost, and the drag and drop lets only a drop on that slot through; any other drop is
// refused with "Place the cube in the highlighted area" and the cube goes back.
//
// A fresh profile skips the start menu and begins at once. After the third placement the
// offer goes back to its normal draw, the destroy-the-cubes banner is scheduled, and when that
// turn has finished TutorialEnabled is cleared for good: from the next level on the menu shows
// again. The step lives in memory only: a level lost or restarted mid-tutorial goes on from
// the same step at the next load; a new start of the game begins again at step 0.
//
// The prescribed cubes reach the offer through CubeSpawner::TutorialCubes, which only the
// tutorial fills: with the next step's cube as soon as a placement is accepted (so the turn's
// end offers it), emptied when the tutorial ends.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/util/scene_singleton.h"

namespace game {

class CubeSpawner;
class CustomTutorialHand;
class DestroyTheCubesText;
class MenuView;
class Slot;

class Tutorial final : public SceneSingleton<Tutorial> {
 public:
  static constexpr int32_t kSteps = 3;
  // The target of each step: these columns of the first player row.
  static constexpr std::array<int32_t, kSteps> kTargetColumns{0, 2, 4};
  static constexpr int32_t kTargetRow = 1;

  // [SECTION] scene fields
  // The ghost cubes that mark the targets, in step order; each is moved onto its slot when
  // the level loads.
  std::array<engine::Ref<engine::GameObject>, kSteps> TransparentCubes;
  // The cube group template offered at each step.
  std::array<std::string, kSteps> CubeTemplates;
  engine::Ref<MenuView> _menuView;
  engine::Ref<game::CubeSpawner> CubeSpawner;
  engine::Ref<CustomTutorialHand> Hand;
  engine::Ref<game::DestroyTheCubesText> DestroyTheCubesText;

  // The target slots, found again at every level load.
  std::array<engine::Ref<Slot>, kSteps> Slots;

  void Awake() override;
  void OnDestroy() override;

  // After every level load: while the tutorial is pending, starts the level at once and
  // shows the current step.
  void CheckTutorial();
  // Shows the current step (at a level load, and at the end of each turn that followed an
  // accepted placement), or switches the tutorial off once its last step is done.
  void Initialize();
  // Asked by the drag and drop for a drop that fits while TutorialEnabled is set; false
  // refuses it. A tutorial with no step under way lets every drop through.
  bool OnCubePlaced(Slot& slot);

  // [SECTION] what tests and tools look at
  int32_t State() const { return _tutorialState; }
  // The step waits for its placement: a target, a cube and a hand are out.
  bool IsStepRunning() const;
  // The slot the current step wants the cube on; none when no step runs.
  Slot* CurrentTarget() const;

 private:
  void HideHand();
  void HideGhostCubes();
  // The offer holds the current step's cube, made now unless it already stands there.
  void OfferStepCube();
  void ShowStep();

  int32_t _tutorialState = 0;
};

}  // namespace game
