#include "engine/core/object.h"

#include <cassert>

namespace engine {
namespace {
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> slots;
  return slots;
}
size_t gLive = 0;
}  // namespace

std::vector<ObjectTable::Entry>& ObjectTable::Entries() {
  static std::vector<Entry> entries;
  return entries;
}

ObjectHandle ObjectTable::Register(Object* object) {
  auto& entries = Entries();
  auto& freeSlots = FreeSlots();
  uint32_t slot;
  if (!freeSlots.empty()) {
    slot = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries.size());
    entries.push_back({});
  }
  Entry& entry = entries[slot];
  entry.Target = object;
  // Serial 0 is reserved for "none"; skip it when the counter wraps.
  if (++entry.Serial == 0) entry.Serial = 1;
  ++gLive;
  return {slot, entry.Serial};
}

void ObjectTable::Release(ObjectHandle handle) {
  auto& entries = Entries();
  assert(handle.Slot < entries.size() && entries[handle.Slot].Serial == handle.Serial);
  Entry& entry = entries[handle.Slot];
  entry.Target = nullptr;
  // Bump now so that a Ref taken before release can never match the slot's next owner.
  if (++entry.Serial == 0) entry.Serial = 1;
  FreeSlots().push_back(handle.Slot);
  --gLive;
}

size_t ObjectTable::LiveCount() { return gLive; }

Object::Object() : handle_(ObjectTable::Register(this)) {}
Object::~Object() { ObjectTable::Release(handle_); }

}  // namespace engine
