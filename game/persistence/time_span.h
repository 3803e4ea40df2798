#pragma once
// TimeSpan: a signed length of time in ticks of 100 ns, the unit of the stored dates. The
// components (hours 0..23, minutes, seconds) truncate toward zero, so a negative span has
// negative components.

#include <compare>
#include <cstdint>
#include <limits>

namespace game {

class TimeSpan {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

  // Held at the ends of the tick range: durations come from player-facing data.
  static constexpr TimeSpan FromSeconds(int64_t seconds) {
    constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / kTicksPerSecond;
    if (seconds > kLimit) return TimeSpan(std::numeric_limits<int64_t>::max());
    if (seconds < -kLimit) return TimeSpan(std::numeric_limits<int64_t>::min());
    return TimeSpan(seconds * kTicksPerSecond);
  }

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr int64_t Days() const { return ticks_ / kTicksPerDay; }
  constexpr int32_t Hours() const { return static_cast<int32_t>((ticks_ / kTicksPerHour) % 24); }
  constexpr int32_t Minutes() const { return static_cast<int32_t>((ticks_ / kTicksPerMinute) % 60); }
  constexpr int32_t Seconds() const { return static_cast<int32_t>((ticks_ / kTicksPerSecond) % 60); }
  // Total hours, truncated toward zero (days included).
  constexpr int64_t WholeHours() const { return ticks_ / kTicksPerHour; }

  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  int64_t ticks_ = 0;
};

}  // namespace game
