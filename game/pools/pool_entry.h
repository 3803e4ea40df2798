#pragma once
// PoolEntry and PoolObject: what a pool knows about one template and about one copy of it.

#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/pools/poolable_object.h"

namespace game {

struct PoolEntry {
  // Templates are named builders, so the name is the template.
  std::string templateName;
  int32_t preloadCount = 0;
  // Position of the template in the folder listing, counted from 1.
  int32_t uniqueID = 0;
  // Free copies are switched off (true) or parked far away while still on (false).
  bool deactivation = true;
};

struct PoolObject {
  PoolObject(int32_t id, engine::GameObject& copy) : uniqueID(id), gob(&copy), gobName(copy.Name()) {}

  engine::Ref<PoolableObject> poolableObject;
  int32_t uniqueID = 0;
  engine::Ref<engine::GameObject> gob;
  // Free (in the pool) rather than out.
  bool ready = true;
  std::string gobName;
  bool deactivation = true;
};

}  // namespace game
