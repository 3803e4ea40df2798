/*
 * Builds copies of templates, lends them by name and takes them back by identity. Fill turns
 * usable templates into entries with their preloaded copies; Spawn lends a free copy or builds one
 * more, and Despawn puts it back. Three tables must stay in step: a name leads to an entry, the
 * entry's ID to its list of copies, and an object's key to a position in that list. Fill has to
 * run before Spawn, which finds no entry in empty tables. Changes between free and out go through
 * Activate and Deactivate, which also notify the copy's PoolableObject.
 */
#include "game/pools/object_pool.h"

#include "engine/core/log.h"
#include "engine/runtime/scene_api.h"
#include "engine/runtime/runtime.h"

namespace game {
namespace {

const std::vector<PoolObject> kNoCopies;

// A fresh copy at the origin, with exactly the template's name.
engine::GameObject* Build(std::string_view templateName) {
  engine::GameObject* copy = engine::Instantiate(templateName, glm::vec3(0.0f));
  if (copy) copy->SetName(std::string(templateName));
  return copy;
}

}  // namespace

// Slot fills the high 32 bits and Serial the low ones: slot 3 with serial 7 gives 3 * 2^32 + 7 =
// 12884901895.
uint64_t ObjectPool::Key(const engine::GameObject& gob) {
  const engine::ObjectHandle handle = gob.Handle();
  return (static_cast<uint64_t>(handle.Slot) << 32) | handle.Serial;
}

// [SECTION] filling

int32_t ObjectPool::Fill(std::string_view folder) {
  const std::vector<std::string>& names = engine::Runtime::Current().GetTemplates().Folder(folder);
  int32_t position = 0;
  for (const std::string& name : names) {
    // Counted before any skip, so IDs can have gaps: in a game pool, templates preloading 2, 0 and
    // 1 copies get ID 1, no entry and ID 3.
    ++position;
    // A template is a builder: what it carries shows only on a copy, so the first copy is built
    // to read it and kept as the first pooled copy when there is one to keep.
    engine::GameObject* probe = Build(name);
    if (!probe) continue;
    PoolableObject* poolable = probe->GetComponent<PoolableObject>();
    if (!poolable) {
      engine::Log::Error("The class doesnt extend PoolableObject! {} (left out of {})", name, folder);
      engine::Destroy(*probe);
      continue;
    }
    PoolEntry entry{name, poolable->poolCount, position, true};
    if (kind_ == PoolKind::Game) {
      entry.deactivation = poolable->poolDeactivation;
      if (entry.preloadCount <= 0) {
        engine::Destroy(*probe);
        continue;
      }
    }
    if (entry.preloadCount <= 0) {
      engine::Destroy(*probe);
      probe = nullptr;
    }
    AddEntry(std::move(entry), probe);
  }
  return position;
}

void ObjectPool::AddEntry(PoolEntry entry, engine::GameObject* firstCopy) {
  if (ENTRIES.find(entry.templateName) != ENTRIES.end()) {
    engine::Log::Error("pool: a second template named \"{}\" is left out", entry.templateName);
    if (firstCopy) engine::Destroy(*firstCopy);
    return;
  }
  const PoolEntry& stored = ENTRIES.emplace(entry.templateName, std::move(entry)).first->second;
  POOL[stored.uniqueID].Copies.reserve(static_cast<size_t>(stored.preloadCount));
  for (int32_t i = 0; i < stored.preloadCount; ++i) CreateFromEntry(stored, i == 0 ? firstCopy : nullptr);
}

PoolObject& ObjectPool::CreateFromEntry(const PoolEntry& entry, engine::GameObject* built) {
  engine::GameObject* copy = built ? built : Build(entry.templateName);
  CopyList& list = POOL[entry.uniqueID];
  PoolObject& poolObject = list.Copies.emplace_back(entry.uniqueID, *copy);
  poolObject.deactivation = entry.deactivation;
  poolObject.poolableObject = copy->GetComponent<PoolableObject>();
  if (!poolObject.poolableObject) engine::Log::Error("The class doesnt extend PoolableObject! {}", copy->Name());
  // The index stays right because copies are only appended to the list, never removed or
  // reordered.
  INSTANCE_IDS[Key(*copy)] = {entry.uniqueID, list.Copies.size() - 1};
  Deactivate(poolObject);
  if (kind_ == PoolKind::Game && !entry.deactivation) copy->SetActive(true);
  return poolObject;
}

// [SECTION] lending and taking back

engine::GameObject* ObjectPool::Spawn(std::string_view templateName) {
  auto entry = ENTRIES.find(templateName);
  auto list = entry == ENTRIES.end() ? POOL.end() : POOL.find(entry->second.uniqueID);
  if (list == POOL.end()) {
    engine::Log::Error("pool: no template named \"{}\" to spawn", templateName);
    return nullptr;
  }
  CopyList& copies = list->second;
  for (size_t i = copies.FirstMaybeFree; i < copies.Copies.size(); ++i) {
    if (!copies.Copies[i].ready) continue;
    // The mark moves before Activate runs OnSpawned, so a copy that gives itself back in there can
    // lower it again.
    copies.FirstMaybeFree = i + 1;
    return Activate(copies.Copies[i]);
  }
  copies.FirstMaybeFree = copies.Copies.size();
  // Growth needs an earlier copy, so a menu template registered with none gets null here.
  if (!FindAnyCopy(templateName)) {
    engine::Log::Error("pool: \"{}\" has no copy to make more from", templateName);
    return nullptr;
  }
  PoolObject& made = CreateFromEntry(entry->second);
  copies.FirstMaybeFree = copies.Copies.size();
  return Activate(made);
}

void ObjectPool::Despawn(engine::GameObject& gob) {
  auto found = INSTANCE_IDS.find(Key(gob));
  if (found == INSTANCE_IDS.end()) {
    engine::Log::Error("pool: \"{}\" was not made by this pool", gob.Name());
    return;
  }
  CopyList& list = POOL[found->second.UniqueID];
  const size_t index = found->second.Index;
  PoolObject& poolObject = list.Copies[index];
  if (poolObject.ready) return;
  Deactivate(poolObject);
  // With the mark at 3, returning copy 1 lowers it to 1 and the next Spawn lends copy 1; returning
  // copy 5 leaves the mark alone.
  if (index < list.FirstMaybeFree) list.FirstMaybeFree = index;
}

engine::GameObject* ObjectPool::Activate(PoolObject& poolObject) {
  engine::GameObject* gob = poolObject.gob.Get();
  if (!gob) return nullptr;
  if (kind_ == PoolKind::Menu) {
    gob->SetActive(true);
    gob->GetTransform().SetParent(nullptr, true);
  } else if (poolObject.deactivation) {
    gob->SetActive(true);
  }
  // Marked out before OnSpawned, so a Spawn made inside it cannot lend the same copy. poolObject
  // is not used after that call, since such a Spawn may grow the vector and move its elements.
  poolObject.ready = false;
  if (PoolableObject* poolable = poolObject.poolableObject.Get()) poolable->OnSpawned();
  return gob;
}

void ObjectPool::Deactivate(PoolObject& poolObject) {
  engine::GameObject* gob = poolObject.gob.Get();
  if (!gob) return;
  // The copy hears it is back while it is on, like every other notification it gets.
  if (!gob->ActiveInHierarchy()) gob->SetActive(true);
  if (PoolableObject* poolable = poolObject.poolableObject.Get()) poolable->OnDespawned();
  if (kind_ == PoolKind::Menu) {
    if (engine::GameObject* home = home_.Get()) gob->GetTransform().SetParent(&home->GetTransform(), true);
    gob->SetActive(false);
  } else if (poolObject.deactivation) {
    gob->SetActive(false);
  } else {
    // Activate does not undo this move, so a parked copy is still out here when OnSpawned runs and
    // has to be placed by its user.
    gob->GetTransform().SetPosition(kParkedPosition);
  }
  poolObject.ready = true;
}

// [SECTION] queries

const PoolObject* ObjectPool::FindAnyCopy(std::string_view templateName) const {
  const std::vector<PoolObject>& copies = Copies(templateName);
  return copies.empty() ? nullptr : &copies.front();
}

// Hands out the live list: a later Spawn may grow it, so pointers to its elements must not be held
// across one.
const std::vector<PoolObject>& ObjectPool::Copies(std::string_view templateName) const {
  auto entry = ENTRIES.find(templateName);
  if (entry == ENTRIES.end()) return kNoCopies;
  auto list = POOL.find(entry->second.uniqueID);
  return list == POOL.end() ? kNoCopies : list->second.Copies;
}

int32_t ObjectPool::CopiesOut(std::string_view templateName) const {
  int32_t out = 0;
  // Counted afresh by walking the whole list; no running total is kept.
  for (const PoolObject& copy : Copies(templateName)) out += copy.ready ? 0 : 1;
  return out;
}

}  // namespace game
