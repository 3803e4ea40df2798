#pragma once
// DynamicIntProperty<K>: a family of 32-bit integers, each stored like an IntProperty under
// the prefix followed by the key part.

#include <cstdint>

#include "game/persistence/dynamic_property.h"
#include "game/persistence/int_property.h"

namespace game {

template <class K>
class DynamicIntProperty final : public DynamicProperty<K, int32_t> {
 public:
  using DynamicProperty<K, int32_t>::DynamicProperty;

  int32_t Get(const K& variable) const override { return Member(variable).Get(); }
  void Set(const K& variable, int32_t val) override { Member(variable).Set(val); }
  void Increase(const K& variable, int32_t val) { Member(variable).Increase(val); }

 private:
  IntProperty Member(const K& variable) const { return IntProperty(this->KeyFor(variable), this->DefaultValue()); }
};

}  // namespace game
