#pragma once
// PoolableObject: the component every pooled template carries, and the base of every pooled
// behaviour. The pools find their templates through it and tell it when its copy goes out
// (OnSpawned) and comes back (OnDespawned, also once when the copy is made, so a copy always
// starts from the state it is returned in).

#include <cstdint>

#include "engine/core/component.h"

namespace game {

class PoolableObject : public engine::Component {
 public:
  // Copies made when the pool fills itself.
  int32_t poolCount = 5;
  // Free copies are switched off; when false they stay on, parked far away (game pool only).
  bool poolDeactivation = true;
  // Kept for the template author; the pools do not read them.
  bool IsDeactivated = false;
  bool awakeCalled = false;

  virtual void OnSpawned() {}
  virtual void OnDespawned() {}
};

}  // namespace game
