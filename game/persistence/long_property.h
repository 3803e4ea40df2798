#pragma once
// LongProperty: a 64-bit integer of the profile (the coins). The store's integers are only
// 32 bits wide, so the value is kept as decimal text.

#include <cstdint>

#include "game/persistence/property.h"

namespace game {

class LongProperty final : public Property<int64_t> {
 public:
  using Property::Property;

  // A missing key reads as the default; text that is not a decimal integer is logged and
  // reads as the default too.
  int64_t Get() const override;
  void Set(int64_t val) override;
  // One read and one write; held at the ends of the 64-bit range rather than wrapping.
  void Increase(int64_t val);
};

}  // namespace game
