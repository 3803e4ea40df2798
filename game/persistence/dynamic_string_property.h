#pragma once
// DynamicStringProperty<K>: a family of texts, each stored like a StringProperty under the
// prefix followed by the key part.

#include <string>

#include "game/persistence/dynamic_property.h"
#include "game/persistence/string_property.h"

namespace game {

template <class K>
class DynamicStringProperty final : public DynamicProperty<K, std::string> {
 public:
  using DynamicProperty<K, std::string>::DynamicProperty;

  std::string Get(const K& variable) const override { return Member(variable).Get(); }
  void Set(const K& variable, std::string val) override { Member(variable).Set(std::move(val)); }

 private:
  StringProperty Member(const K& variable) const {
    return StringProperty(this->KeyFor(variable), this->DefaultValue());
  }
};

}  // namespace game
