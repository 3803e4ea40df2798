#pragma once
// IntProperty: a 32-bit integer of the profile, stored as the store's integer kind.

#include <cstdint>

#include "game/persistence/property.h"

namespace game {

class IntProperty final : public Property<int32_t> {
 public:
  using Property::Property;

  int32_t Get() const override;
  void Set(int32_t val) override;
  // One read and one write; held at the ends of the 32-bit range rather than wrapping.
  void Increase(int32_t val);
};

}  // namespace game
