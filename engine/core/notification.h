#pragma once
// Notification<A...>: a multicast callback with the semantics the game's code was written
// for. Adding appends (the same handler twice runs twice, hence "remove, then add" to
// subscribe once); removing takes out the last occurrence; Invoke runs the handlers in
// subscription order on a snapshot, so changes made during an invoke affect the next one.
// A handler is identified by its owner and its function: a member function names itself,
// a lambda needs an explicit key.

#include <algorithm>
#include <cassert>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

template <class... A>
class Notification {
 public:
  using Callback = std::function<void(A...)>;

  template <class C>
  void Add(C* owner, void (C::*fn)(A...)) {
    handlers_.push_back({OwnerOf(owner), MemberKey(fn), [owner, fn](A... args) { (owner->*fn)(args...); }});
  }
  template <class C>
  void Remove(C* owner, void (C::*fn)(A...)) {
    RemoveKey(OwnerOf(owner), MemberKey(fn));
  }

  // owner may be null for handlers that belong to nothing that can be destroyed.
  void Add(const Object* owner, std::string_view key, Callback fn) {
    handlers_.push_back({OwnerOf(owner), std::string(key), std::move(fn)});
  }
  void Remove(const Object* owner, std::string_view key) { RemoveKey(OwnerOf(owner), key); }

  void Invoke(A... args) {
    if (handlers_.empty()) return;
    // Copy so that handlers can add, remove or destroy freely while we run.
    std::vector<Handler> snapshot = handlers_;
    for (const Handler& h : snapshot) {
      const bool ownerGone = h.OwnerId.Live && !ObjectTable::Resolve(h.OwnerId.Handle);
      assert(!ownerGone && "notification handler of a destroyed owner: remove it in OnDestroy");
      // A release build never calls into a destroyed owner either.
      if (!ownerGone) h.Fn(args...);
    }
  }

  size_t Count() const { return handlers_.size(); }
  bool Empty() const { return handlers_.empty(); }
  void Clear() { handlers_.clear(); }

 private:
  struct Owner {
    const void* Address = nullptr;
    ObjectHandle Handle;
    bool Live = false;  // owner is an engine object whose death we can check
    bool operator==(const Owner& o) const { return Address == o.Address && Handle == o.Handle; }
  };
  struct Handler {
    Owner OwnerId;
    std::string Key;
    Callback Fn;
  };

  template <class C>
  static Owner OwnerOf(C* owner) {
    if constexpr (std::is_base_of_v<Object, C>) {
      if (owner) return {owner, static_cast<const Object*>(owner)->Handle(), true};
      return {};
    } else {
      return {owner, {}, false};
    }
  }
  static Owner OwnerOf(const Object* owner) { return owner ? Owner{owner, owner->Handle(), true} : Owner{}; }

  template <class F>
  static std::string MemberKey(F fn) {
    std::string key(sizeof(F) + 1, '\0');
    key[0] = '\x01';  // never equal to a readable lambda key
    std::memcpy(key.data() + 1, &fn, sizeof(F));
    return key;
  }

  void RemoveKey(const Owner& owner, std::string_view key) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if (it->OwnerId == owner && it->Key == key) {
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }

  std::vector<Handler> handlers_;
};

}  // namespace engine
