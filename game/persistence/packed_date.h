#pragma once
// PackedDate: the 64-bit form in which dates are stored. Profiles already on players'
// phones hold it, so it never changes. Bits 62..63 hold the kind (0 unspecified, 1 UTC,
// 2 local), bits 0..61 the ticks. A local date is stored as its UTC ticks (2^62 added when
// that is negative) and comes back in the time zone the device has when it is read, so a
// timer keeps its real end across a change of zone or of daylight saving.

#include <cstdint>
#include <optional>

#include "game/persistence/date_time.h"

namespace game {

class PackedDate {
 public:
  static int64_t Pack(DateTime value);
  // nullopt when the ticks, after the conversion to local time, leave the calendar.
  static std::optional<DateTime> Unpack(int64_t packed);
};

}  // namespace game
