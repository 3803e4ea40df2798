/*
 * Appends analytics events to a file, one JSON object per line with a UTC time. The file is opened
 * on the first event. The first failure to open or write closes it and sets failed_, after which
 * Append drops events without a further warning.
 */
#include "engine/services/analytics_file.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {

AnalyticsFile::AnalyticsFile(std::filesystem::path path, WallClock wallClock)
    : path_(std::move(path)), wallClock_(wallClock ? std::move(wallClock) : WallClock(std::chrono::system_clock::now)) {}

// An empty path silently turns recording off. Fields that are not an object add nothing. A field
// named "event" replaces the event name, while "time" is set last and wins over a field of that
// name.
void AnalyticsFile::Append(std::string_view event, const nlohmann::ordered_json& fields) {
  if (path_.empty() || failed_ || !EnsureOpen()) return;
  nlohmann::ordered_json line;
  line["event"] = event;
  if (fields.is_object())
    for (const auto& [key, value] : fields.items()) line[key] = value;
  line["time"] = FormatUtc(wallClock_());
  // Replace bad UTF-8 rather than throw: a level name is not worth losing the event over.
  out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  out_.flush();
  // Checked after the flush, since a buffered write may not fail until then.
  if (!out_) {
    Fail(std::strerror(errno));
    return;
  }
  ++eventsWritten_;
}

bool AnalyticsFile::EnsureOpen() {
  if (out_.is_open()) return true;
  std::error_code ec;
  // A directory error is only remembered: the open decides, and `ec` then names the likelier
  // cause.
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  out_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
  if (!out_.is_open()) {
    Fail(ec ? ec.message() : std::strerror(errno));
    return false;
  }
  return true;
}

void AnalyticsFile::Fail(std::string_view reason) {
  failed_ = true;
  out_.close();
  Log::Warning("analytics: cannot write {}: {}; analytics events are not kept from now on", path_.string(), reason);
}

std::string AnalyticsFile::FormatUtc(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto millis = duration_cast<milliseconds>(time.time_since_epoch()).count();
  auto seconds = static_cast<std::time_t>(millis / 1000);
  auto fraction = millis % 1000;
  // For -1 ms the division gives 0 s and -1; the fix-up makes that -1 s and 999, printed as
  // 1969-12-31T23:59:59.999Z.
  if (fraction < 0) {  // before 1970: floor, not truncate
    fraction += 1000;
    --seconds;
  }
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                     utc.tm_hour, utc.tm_min, utc.tm_sec, fraction);
}

}  // namespace engine
