#pragma once
// TimeData: a duration as hours, minutes and seconds, the way timers are started.

#include <cstdint>
#include <string>

#include "game/persistence/time_span.h"

namespace game {

struct TimeData {
  int32_t hours = 0;
  int32_t minutes = 0;
  int32_t seconds = 0;

  // Held at the ends of the tick range, like any duration from data.
  TimeSpan ToTimeSpan() const;
  // "TimeData: h:m:s" in plain decimal, for log lines.
  std::string ToString() const;

  bool operator==(const TimeData&) const = default;
};

}  // namespace game
