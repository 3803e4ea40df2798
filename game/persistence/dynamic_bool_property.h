#pragma once
// DynamicBoolProperty<K>: a family of flags (skins unlocked, features already shown), each
// stored like a BoolProperty under the prefix followed by the key part.

#include "game/persistence/bool_property.h"
#include "game/persistence/dynamic_property.h"

namespace game {

template <class K>
class DynamicBoolProperty final : public DynamicProperty<K, bool> {
 public:
  using DynamicProperty<K, bool>::DynamicProperty;

  bool Get(const K& variable) const override { return Member(variable).Get(); }
  void Set(const K& variable, bool val) override { Member(variable).Set(val); }

 private:
  // The single-key property owns the encoding, so a family member reads like any flag.
  BoolProperty Member(const K& variable) const { return BoolProperty(this->KeyFor(variable), this->DefaultValue()); }
};

}  // namespace game
