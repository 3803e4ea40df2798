#pragma once
// BotPlayer: a player for tests, demos and balance runs. It acts only through the engine's
// pointer input, as a person would: it waits until a group is offered and has shown itself,
// chooses where to drop it (BotPlan), presses on the group, drags it over at least ten frames
// of motion and lets go over the chosen slot. On a phone identity it uses the first finger,
// otherwise the mouse. Everything it reads (the board, the offered group, the camera) it only
// looks at; it never calls the game's operations.
//
// While the first-level tutorial runs it drops where the tutorial's hand shows. On the start
// menu it buys one upgrade when it can pay for one in coins, tapping the upgrade's button:
// the power upgrade first on an even seed, the money upgrade first on an odd one. It never
// buys with an advert.
//
// It keeps a tally of what the run did, which the app prints when the run ends.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/devtools/bot_plan.h"

namespace game {

class CubeWrapper;
class IncrementalButton;
class MenuView;
class Slot;

class BotPlayer final : public engine::Component {
 public:
  // [SECTION] pacing, in frames of the fixed 60 Hz step
  // The offer grows in over half a second; a person waits for it.
  static constexpr int kLookFrames = 36;
  static constexpr int kThinkFramesMax = 12;
  static constexpr int kDragFramesMin = 12;
  static constexpr int kDragFramesMax = 18;
  // Rest over the slot before letting go, so the group has snapped onto it.
  static constexpr int kHoldFrames = 3;
  // A group still on offer this long after a drop was put back.
  static constexpr int kRetryFrames = 30;

  struct Tally {
    int32_t Drops = 0;
    int32_t FailedDrops = 0;
    int32_t TurnsPlayed = 0;
  };

  void Seed(uint32_t seed) {
    random_.seed(seed);
    powerFirst_ = seed % 2 == 0;
  }
  const Tally& Counts() const { return tally_; }

  // A menu visit this long before the bot taps anything: a person looks first.
  static constexpr int kMenuLookFrames = 30;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  enum class Phase { Watching, Pressing, Dragging, Holding, Released };

  void Watch();
  bool PlanDrop(CubeWrapper& group);
  void Drag();
  void Point(glm::vec2 screen, bool down, bool changed);
  bool UsesTouch() const;
  void OnTurnFinished();
  // The slot the tutorial's hand shows for this group, or none when no tutorial step runs.
  const Slot* TutorialTarget(const CubeWrapper& group) const;
  // On the start menu: one coin purchase per visit. True while the menu is up.
  bool ShopOnMenu();
  // The button it buys next, or none when neither is affordable.
  const IncrementalButton* ButtonToBuy() const;

  Phase phase_ = Phase::Watching;
  engine::Ref<CubeWrapper> group_;
  int frames_ = 0;
  int waitFrames_ = 0;
  int dragFrames_ = 0;
  glm::vec2 from_{0.0f};
  glm::vec2 to_{0.0f};
  std::mt19937 random_{1};
  Tally tally_;
  bool powerFirst_ = false;
  engine::Ref<MenuView> menu_;
  std::vector<engine::Ref<IncrementalButton>> upgrades_;
  // Frames on the current menu visit; the purchase is a press and a release a frame apart.
  int menuFrames_ = 0;
  bool shopped_ = false;
  bool shopFingerDown_ = false;
};

}  // namespace game
