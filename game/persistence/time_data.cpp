#include "game/persistence/time_data.h"

#include <fmt/format.h>

namespace game {

TimeSpan TimeData::ToTimeSpan() const {
  // Summed in 64 bits: a large hour count times 3600 does not fit 32.
  return TimeSpan::FromSeconds(int64_t{hours} * 3600 + int64_t{minutes} * 60 + int64_t{seconds});
}

std::string TimeData::ToString() const { return fmt::format("TimeData: {}:{}:{}", hours, minutes, seconds); }

}  // namespace game
