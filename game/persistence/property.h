#pragma once
// Property<T>: one value of the player's profile, bound to one key of the persistent store.
// It keeps no copy of the value: every read asks the store and every write goes to it at
// once, so two properties on one key, or a cheat that erases the store, never disagree.

#include <string>
#include <utility>

namespace game {

template <class T>
class Property {
 public:
  Property(std::string propertyName, T defaultValue)
      : propertyName_(std::move(propertyName)), defaultValue_(std::move(defaultValue)) {}
  virtual ~Property() = default;

  T Value() const { return Get(); }
  void SetValue(T val) { Set(std::move(val)); }

  virtual T Get() const = 0;
  virtual void Set(T val) = 0;

  const std::string& PropertyName() const { return propertyName_; }
  // What a missing key reads as.
  const T& DefaultValue() const { return defaultValue_; }

 private:
  std::string propertyName_;
  T defaultValue_;
};

}  // namespace game
