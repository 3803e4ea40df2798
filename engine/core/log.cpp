/*
 * Sends each line to the newest live LogCapture, or to standard error when there is none. Captures
 * form a stack through previous_, so they must end in the reverse order of their construction.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {
bool gEnabled = true;
LogCapture* gCapture = nullptr;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  // Checked before the capture, so a capture receives nothing either while the log is off.
  if (!gEnabled) return;
  if (gCapture) {
    gCapture->lines_.push_back({level, std::string(text)});
    return;
  }
  // A string_view need not end in a null character, so its length is passed as the precision.
  std::fprintf(stderr, "korvex: %s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void Log::SetEnabled(bool enabled) { gEnabled = enabled; }
bool Log::Enabled() { return gEnabled; }

LogCapture::LogCapture() : previous_(gCapture) { gCapture = this; }
LogCapture::~LogCapture() { gCapture = previous_; }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

size_t LogCapture::Count(std::string_view fragment) const {
  size_t n = 0;
  for (const auto& line : lines_)
    if (line.Text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
