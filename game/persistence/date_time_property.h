#pragma once
// DateTimeProperty: a date of the profile, stored as the decimal text of its packed 64-bit
// form (PackedDate). A key that cannot be read as a date, a missing one included, is one
// log line and reads as the default.

#include "game/persistence/date_time.h"
#include "game/persistence/property.h"

namespace game {

class DateTimeProperty final : public Property<DateTime> {
 public:
  using Property::Property;

  DateTime Get() const override;
  void Set(DateTime val) override;
};

}  // namespace game
