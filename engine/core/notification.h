#pragma once
// Notification<A...>: a multicast callback with the semantics the game's code was written
// for. Adding appends (the same handler twice runs twice, hence "remove, then add" to
// subscribe once); removing takes out the last occurrence; Invoke runs the handlers in
// subscription order on a snapshot, so changes made during an invoke affect the next one.
// A handler is identified by its owner and its function: a member function names itself,
// a lambda needs an explicit key.
//
// The snapshot is taken without copying anything, so that raising a notification never
// touches the heap: an invoke runs the handlers that were in the list when it began (its
// length then), a handler removed meanwhile is only marked with the moment it went, and the
// marked ones leave the list once the outermost invoke is over. Each handler lives in its
// own block, so one that is running stays put while others are added behind it. A
// notification must outlive its own invoke: the objects that own one go at the end of a
// frame, never from inside a handler.

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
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
    const auto key = MemberKey(fn);
    Append(OwnerOf(owner), std::string_view(key.data(), key.size()), [owner, fn](A... args) { (owner->*fn)(args...); });
  }
  template <class C>
  void Remove(C* owner, void (C::*fn)(A...)) {
    const auto key = MemberKey(fn);
    RemoveKey(OwnerOf(owner), std::string_view(key.data(), key.size()));
  }

  // owner may be null for handlers that belong to nothing that can be destroyed.
  void Add(const Object* owner, std::string_view key, Callback fn) { Append(OwnerOf(owner), key, std::move(fn)); }
  void Remove(const Object* owner, std::string_view key) { RemoveKey(OwnerOf(owner), key); }

  void Invoke(A... args) {
    if (handlers_.empty()) return;
    const size_t count = handlers_.size();  // handlers added from here on wait for the next invoke
    const uint32_t began = removals_;       // handlers removed from here on still run in this one
    InvokeScope scope(*this);
    for (size_t i = 0; i < count; ++i) {
      const Handler& h = *handlers_[i];
      if (h.Gone && h.GoneAt <= began) continue;
      const bool ownerGone = h.OwnerId.Live && !ObjectTable::Resolve(h.OwnerId.Handle);
      assert(!ownerGone && "notification handler of a destroyed owner: remove it in OnDestroy");
      // A release build never calls into a destroyed owner either.
      if (!ownerGone) h.Fn(args...);
    }
  }

  size_t Count() const { return handlers_.size() - gone_; }
  bool Empty() const { return Count() == 0; }
  void Clear() {
    for (size_t i = handlers_.size(); i > 0; --i)
      if (!handlers_[i - 1]->Gone) Drop(i - 1);
  }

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
    bool Gone = false;    // removed during an invoke: leaves the list when the invoke is over
    uint32_t GoneAt = 0;  // the removal count it went at, to tell which invokes still run it
  };
  // Keeps the count of running invokes; the last one to end sweeps out the removed handlers.
  class InvokeScope {
   public:
    explicit InvokeScope(Notification& n) : n_(n) { ++n_.invoking_; }
    ~InvokeScope() {
      if (--n_.invoking_ == 0 && n_.gone_ > 0) n_.Sweep();
    }
    InvokeScope(const InvokeScope&) = delete;
    InvokeScope& operator=(const InvokeScope&) = delete;

   private:
    Notification& n_;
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

  // A member function's bytes, behind a first byte no readable lambda key starts with.
  template <class F>
  static std::array<char, sizeof(F) + 1> MemberKey(F fn) {
    std::array<char, sizeof(F) + 1> key{};
    key[0] = '\x01';
    std::memcpy(key.data() + 1, &fn, sizeof(F));
    return key;
  }

  void Append(const Owner& owner, std::string_view key, Callback fn) {
    handlers_.push_back(std::make_unique<Handler>(Handler{owner, std::string(key), std::move(fn)}));
  }

  void RemoveKey(const Owner& owner, std::string_view key) {
    for (size_t i = handlers_.size(); i > 0; --i) {
      const Handler& h = *handlers_[i - 1];
      if (!h.Gone && h.OwnerId == owner && h.Key == key) {
        Drop(i - 1);
        return;
      }
    }
  }

  // Out of the list now, or, while an invoke runs over it, marked to go when it is over.
  void Drop(size_t index) {
    if (invoking_ == 0) {
      handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(index));
      return;
    }
    Handler& h = *handlers_[index];
    h.Gone = true;
    h.GoneAt = ++removals_;
    ++gone_;
  }

  void Sweep() {
    std::erase_if(handlers_, [](const std::unique_ptr<Handler>& h) { return h->Gone; });
    gone_ = 0;
    removals_ = 0;
  }

  std::vector<std::unique_ptr<Handler>> handlers_;
  size_t gone_ = 0;        // handlers marked Gone, still in the list
  uint32_t removals_ = 0;  // removals made while invoking, since the last sweep
  int invoking_ = 0;       // invokes running (a handler may raise its own notification again)
};

}  // namespace engine
