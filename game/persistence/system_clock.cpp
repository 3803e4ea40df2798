#include "game/persistence/system_clock.h"

#include <chrono>
#include <ctime>

namespace game {
namespace {

std::optional<DateTime> gUtcNowOverride;

int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

DateTime SystemClock::UtcNow() {
  if (gUtcNowOverride) return DateTime(gUtcNowOverride->Ticks(), DateTimeKind::Utc);
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::kTicksPerSecond>>;
  const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime(DateTime::kUnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime SystemClock::LocalNow() {
  const int64_t utc = UtcNow().Ticks();
  int64_t local = utc + UtcOffsetAt(utc).Ticks();
  // Only the last hours of year 9999 (or the first of year 1) can fall off the calendar.
  if (local < 0) local = 0;
  if (local > DateTime::kMaxTicks) local = DateTime::kMaxTicks;
  return DateTime(local, DateTimeKind::Local);
}

TimeSpan SystemClock::UtcOffsetAt(int64_t utcTicks) {
  if (utcTicks < 0) utcTicks = 0;
  if (utcTicks > DateTime::kMaxTicks) utcTicks = DateTime::kMaxTicks;
  const int64_t sinceEpoch = FloorDiv(utcTicks - DateTime::kUnixEpochTicks, TimeSpan::kTicksPerSecond);
  const auto seconds = static_cast<std::time_t>(sinceEpoch);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return TimeSpan();
  return TimeSpan::FromSeconds(local.tm_gmtoff);
}

TimeSpan SystemClock::UtcOffsetForLocal(int64_t localTicks) {
  // The offset at the wall time read as UTC is off by at most one change of offset; looking
  // again at the UTC moment it gives lands on the offset in force there.
  const TimeSpan guess = UtcOffsetAt(localTicks);
  return UtcOffsetAt(localTicks - guess.Ticks());
}

void SystemClock::SetUtcNowOverride(std::optional<DateTime> utcNow) { gUtcNowOverride = utcNow; }

}  // namespace game
