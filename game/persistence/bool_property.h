#pragma once
// BoolProperty: a flag of the profile, stored as the integer 1 or 0. Only 1 reads as true,
// so a stray value (2, -1) in an old store reads as false rather than as "set".

#include "game/persistence/property.h"

namespace game {

class BoolProperty final : public Property<bool> {
 public:
  using Property::Property;

  bool Get() const override;
  void Set(bool val) override;
};

}  // namespace game
