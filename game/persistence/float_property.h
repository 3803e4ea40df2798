#pragma once
// FloatProperty: a 32-bit float of the profile, stored as the store's float kind.

#include "game/persistence/property.h"

namespace game {

class FloatProperty final : public Property<float> {
 public:
  using Property::Property;

  float Get() const override;
  void Set(float val) override;
};

}  // namespace game
