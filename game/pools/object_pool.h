#pragma once
// ObjectPool: the bookkeeping both pools share. It fills itself once from a resource folder of
// templates, lends out copies by template name and takes them back, and never destroys one:
// copies go when their scene goes. A copy is free (ready) or out; the earliest-made free copy
// is always the one lent next, and when every copy of a template is out a new one is made.
//
// The two pools differ only in how a copy is put into use and put back (PoolKind):
//   Game — a free copy is switched off, or, if its template asks to stay on, parked at
//          (10000, 10000, 0); templates with no copies to preload are skipped.
//   Menu — a free copy is switched off under the pool's own object and is a root object while
//          out; every template is registered, also those with no copies.
//
// Lookups are by name (entries), by identity (copies being returned) and, for the lending
// itself, by a "first copy that may be free" mark per template, so a pool with thousands of
// copies out lends and takes back in constant time while keeping the earliest-first order.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/pools/pool_entry.h"

namespace game {

enum class PoolKind { Game, Menu };

class ObjectPool {
 public:
  static constexpr glm::vec3 kParkedPosition{10000.0f, 10000.0f, 0.0f};

  // home: the pool's own object (free menu copies wait under it).
  ObjectPool(PoolKind kind, engine::GameObject& home) : kind_(kind), home_(&home) {}

  // Reads every template of the folder, in listing order; returns how many it looked at.
  int32_t Fill(std::string_view folder);

  // A free copy of the named template (made if none is free), put into use; null with one log
  // line when the pool has no such template.
  engine::GameObject* Spawn(std::string_view templateName);
  // Gives a copy back; a copy that is already free is left alone, an object no pool made is one
  // log line.
  void Despawn(engine::GameObject& gob);

  // [SECTION] what tests and benchmarks look at
  bool HasEntry(std::string_view templateName) const { return ENTRIES.find(templateName) != ENTRIES.end(); }
  // Every copy ever made of the template, in creation order (empty when unknown).
  const std::vector<PoolObject>& Copies(std::string_view templateName) const;
  int32_t CopiesOut(std::string_view templateName) const;

 private:
  struct CopyList {
    std::vector<PoolObject> Copies;
    // No copy before this index is free.
    size_t FirstMaybeFree = 0;
  };
  struct CopyIndex {
    int32_t UniqueID = 0;
    size_t Index = 0;
  };

  static uint64_t Key(const engine::GameObject& gob);
  void AddEntry(PoolEntry entry, engine::GameObject* firstCopy);
  // Makes one more copy, free; takes over an already built copy when given one.
  PoolObject& CreateFromEntry(const PoolEntry& entry, engine::GameObject* built = nullptr);
  engine::GameObject* Activate(PoolObject& poolObject);
  void Deactivate(PoolObject& poolObject);
  const PoolObject* FindAnyCopy(std::string_view templateName) const;

  PoolKind kind_;
  engine::Ref<engine::GameObject> home_;
  std::map<int32_t, CopyList> POOL;
  std::unordered_map<uint64_t, CopyIndex> INSTANCE_IDS;
  std::map<std::string, PoolEntry, std::less<>> ENTRIES;
};

}  // namespace game
