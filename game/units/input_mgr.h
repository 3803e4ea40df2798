#pragma once
// InputMgr: the turn-end gate. A turn may end only once its last unit has left play and every
// timed hold placed on its end has run out (0.25 s after the last unit; longer while a rocket
// sweeps the board). Then the board may place new obstacles and TurnFinishedEvent goes out.

#include <vector>

#include "game/util/scene_singleton.h"

namespace game {

class InputMgr final : public SceneSingleton<InputMgr> {
 public:
  // Holds that can run at once without the list growing.
  static constexpr size_t kHoldCapacity = 16;

  // End times (game time, seconds) of the holds on the turn's end.
  std::vector<float> _inputBlockingEvents;
  // Set when the last living unit has left play; consumed by the turn end with the unlock.
  bool UnitsRunning = false;

  void Awake() override;
  // The gate, once per frame.
  void Update() override;

  // Holds the end of the current turn for blockInputFor seconds of game time from now.
  static void AddInputBlockingEvent(float blockInputFor);

  bool InputUnlocked() const { return _inputUnlocked; }

 private:
  void DropExpiredHolds();

  // Set when the holds have all run out; stays set until a turn end consumes it, so a turn
  // whose holds expired before its last unit went ends on the first frame after that unit.
  bool _inputUnlocked = false;
};

}  // namespace game
