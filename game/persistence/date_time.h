#pragma once
// DateTime: a calendar moment as the stored dates count it: ticks of 100 ns since
// 0001-01-01 00:00:00, with a kind telling whether the ticks are UTC, the device's local
// time or unspecified. A DateTime always lies between year 1 and the end of year 9999;
// arithmetic that would leave that range says so instead of producing a bad value.

#include <cassert>
#include <compare>
#include <cstdint>
#include <optional>

#include "game/persistence/time_span.h"

namespace game {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
 public:
  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
  // 1970-01-01 00:00:00, where the system clock counts from.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  constexpr DateTime(int64_t ticks, DateTimeKind kind)
      : ticks_(ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks)), kind_(kind) {
    assert(IsValidTicks(ticks) && "DateTime outside year 1 to 9999");
  }
  // Proleptic Gregorian calendar; for tests and authored dates.
  static DateTime FromCivil(int year, unsigned month, unsigned day, int hour, int minute, int second,
                            DateTimeKind kind);

  static constexpr bool IsValidTicks(int64_t ticks) { return ticks >= 0 && ticks <= kMaxTicks; }

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }

  // Keeps the kind; nullopt when the result would leave the calendar.
  std::optional<DateTime> TryAdd(TimeSpan span) const;
  // Compares the tick counts only, whatever the kinds.
  friend constexpr TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }

  constexpr bool operator==(const DateTime&) const = default;

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace game
