/*
 * Turns calendar fields into ticks and adds spans with a range check.
 */
#include "game/persistence/date_time.h"

#include <chrono>

namespace game {

DateTime DateTime::FromCivil(int year, unsigned month, unsigned day, int hour, int minute, int second,
                             DateTimeKind kind) {
  const std::chrono::sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
  // Days count from 1970-01-01 and are negative before it: 1969-12-31 gives -1, one day below
  // kUnixEpochTicks.
  const int64_t days = date.time_since_epoch().count();
  const int64_t seconds = int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
  return DateTime(kUnixEpochTicks + days * TimeSpan::kTicksPerDay + seconds * TimeSpan::kTicksPerSecond, kind);
}

std::optional<DateTime> DateTime::TryAdd(TimeSpan span) const {
  int64_t ticks = 0;
  // A plain signed sum could overflow, which is undefined, before the range test saw it; one tick
  // past kMaxTicks fails the second test.
  if (__builtin_add_overflow(ticks_, span.Ticks(), &ticks) || !IsValidTicks(ticks)) return std::nullopt;
  return DateTime(ticks, kind_);
}

}  // namespace game
