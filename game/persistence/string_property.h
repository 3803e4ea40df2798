#pragma once
// StringProperty: a text of the profile, stored as the store's text kind.

#include <string>

#include "game/persistence/property.h"

namespace game {

class StringProperty final : public Property<std::string> {
 public:
  using Property::Property;

  std::string Get() const override;
  void Set(std::string val) override;
};

}  // namespace game
