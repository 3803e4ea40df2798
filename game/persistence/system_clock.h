#pragma once
// SystemClock: the device's wall clock and time zone, the one place the game reads them.
// Tests pin "now" with SetUtcNowOverride so that timers run deterministically; the time
// zone is the process's (TZ), which tests set to a fixed rule.

#include <cstdint>
#include <optional>

#include "game/persistence/date_time.h"
#include "game/persistence/time_span.h"

namespace game {

class SystemClock {
 public:
  static DateTime UtcNow();
  // The device's local date and time now.
  static DateTime LocalNow();

  // Offset of the device's zone from UTC at a UTC moment, daylight saving included.
  static TimeSpan UtcOffsetAt(int64_t utcTicks);
  // Offset that applies to a local wall time, for turning it back into UTC. A wall time
  // skipped or repeated by a daylight-saving change gets one of the two offsets around it.
  static TimeSpan UtcOffsetForLocal(int64_t localTicks);

  // Tests: the UTC time that UtcNow reports from now on; nullopt returns to the real clock.
  static void SetUtcNowOverride(std::optional<DateTime> utcNow);
};

}  // namespace game
