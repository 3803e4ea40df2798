#pragma once
// AnalyticsFile: the local SDK's analytics sink, one JSON object per line appended to a file
// in the profile folder, each line flushed as it is written so a killed game still leaves
// every event it reported. A file that cannot be written costs one log line and then the
// events are dropped quietly: analytics must never get in the way of playing.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AnalyticsFile {
 public:
  using WallClock = std::function<std::chrono::system_clock::time_point()>;

  // An empty path keeps nothing (no profile folder to write to).
  explicit AnalyticsFile(std::filesystem::path path, WallClock wallClock = {});

  // Appends {"event": name, ...fields, "time": now}; fields must be a JSON object (or null).
  void Append(std::string_view event, const nlohmann::ordered_json& fields);

  const std::filesystem::path& Path() const { return path_; }
  size_t EventsWritten() const { return eventsWritten_; }
  bool Failed() const { return failed_; }

  // ISO 8601 in UTC with milliseconds: 2024-05-01T12:00:00.250Z.
  static std::string FormatUtc(std::chrono::system_clock::time_point time);

 private:
  bool EnsureOpen();
  void Fail(std::string_view reason);

  std::filesystem::path path_;
  WallClock wallClock_;
  std::ofstream out_;
  size_t eventsWritten_ = 0;
  bool failed_ = false;
};

}  // namespace engine
