#pragma once
// MenuView: the start menu in front of every loaded level. Each level load brings the menu
// back (its panel, the menu camera); its start control asks the publisher's start gate, and
// once the gate lets the game start the panel goes, the game camera takes over and the level
// starts (LevelStart: the bonus banner on a bonus level, then GameStarted).
//
// One start per press of the control: further presses while the gate still holds the first
// one back start nothing more.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class MenuView final : public engine::Component {
 public:
  static constexpr int kLivePriority = 10;
  static constexpr int kIdlePriority = 0;

  // [SECTION] scene fields; any of them may be missing
  // Shown during play only.
  engine::Ref<engine::GameObject> WhiteFloorDecal;
  engine::Ref<engine::GameObject> menuPanel;
  engine::Ref<engine::VirtualCamera> GameCamera;
  engine::Ref<engine::VirtualCamera> MenuCamera;

  void Awake() override;
  void OnDestroy() override;

  void ShowMenu();
  // Bound to the menu's start control.
  void StartGame();
  // A start was asked for and the gate has not let it through yet.
  bool IsStartPending() const { return startPending_; }

 private:
  void OnStartAllowed();
  void SetPriorities(int game, int menu);

  bool startPending_ = false;
};

}  // namespace game
