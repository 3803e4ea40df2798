/*
 * Drops expired holds each frame; when the last one goes, the gate unlocks, and the turn ends once
 * UnitsRunning is set too.
 */
#include "game/units/input_mgr.h"

#include "engine/runtime/time.h"
#include "game/board/slot_mgr.h"
#include "game/gameflow/g_mgr.h"

namespace game {

void InputMgr::Awake() {
  SceneSingleton::Awake();
  _inputBlockingEvents.reserve(kHoldCapacity);
}

void InputMgr::AddInputBlockingEvent(float blockInputFor) {
  if (InputMgr* gate = Instance()) gate->_inputBlockingEvents.push_back(engine::Time::GameTime() + blockInputFor);
}

void InputMgr::Update() {
  DropExpiredHolds();
  if (!_inputUnlocked || !UnitsRunning) return;
  _inputUnlocked = false;
  UnitsRunning = false;
  if (SlotMgr* board = SlotMgr::Instance()) board->TrySpawningObstacles();
  // Raised whoever listens: the enemy waves are subscribed for the whole life of the scene.
  GMgr::TurnFinishedEvent.Invoke();
}

void InputMgr::DropExpiredHolds() {
  // An empty list alone does not unlock the gate; only the expiry of a last hold does.
  if (_inputBlockingEvents.empty()) return;
  const float now = engine::Time::GameTime();
  // Goes backwards so that erasing leaves the indices still to visit unchanged.
  for (size_t i = _inputBlockingEvents.size(); i-- > 0;)
    if (_inputBlockingEvents[i] < now) _inputBlockingEvents.erase(_inputBlockingEvents.begin() + static_cast<ptrdiff_t>(i));
  if (_inputBlockingEvents.empty()) _inputUnlocked = true;
}

}  // namespace game
