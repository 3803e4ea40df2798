#include "game/persistence/packed_date.h"

#include "game/persistence/system_clock.h"

namespace game {
namespace {

constexpr int64_t kTicksCeiling = int64_t{1} << 62;
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
constexpr uint64_t kLocalBit = uint64_t{1} << 63;  // kind 2; kind 3 is read as local as well

}  // namespace

int64_t PackedDate::Pack(DateTime value) {
  int64_t ticks = value.Ticks();
  if (value.Kind() == DateTimeKind::Local) {
    ticks -= SystemClock::UtcOffsetForLocal(ticks).Ticks();
    if (ticks < 0) ticks += kTicksCeiling;
  }
  const uint64_t kindBits = uint64_t{static_cast<uint8_t>(value.Kind())} << 62;
  return static_cast<int64_t>((static_cast<uint64_t>(ticks) & kTicksMask) | kindBits);
}

std::optional<DateTime> PackedDate::Unpack(int64_t packed) {
  const auto bits = static_cast<uint64_t>(packed);
  auto ticks = static_cast<int64_t>(bits & kTicksMask);
  DateTimeKind kind = (bits >> 62) == 1 ? DateTimeKind::Utc : DateTimeKind::Unspecified;
  if (bits & kLocalBit) {
    // The top day below 2^62 is where a negative UTC count (a local date in the first hours
    // of year 1, east of Greenwich) was folded to.
    if (ticks > kTicksCeiling - TimeSpan::kTicksPerDay) ticks -= kTicksCeiling;
    ticks += SystemClock::UtcOffsetAt(ticks).Ticks();
    kind = DateTimeKind::Local;
  }
  if (!DateTime::IsValidTicks(ticks)) return std::nullopt;
  return DateTime(ticks, kind);
}

}  // namespace game
