#pragma once
// One-line engine log: Log, Warning and Error, switchable off as a whole.
// Lines go to standard error unless a capture sink is installed (tests read it).

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel Level;
  std::string Text;
};

class Log {
 public:
  static void Write(LogLevel level, std::string_view text);

  template <class... A>
  static void Info(fmt::format_string<A...> f, A&&... args) {
    if (Enabled()) Write(LogLevel::Info, fmt::format(f, std::forward<A>(args)...));
  }
  template <class... A>
  static void Warning(fmt::format_string<A...> f, A&&... args) {
    if (Enabled()) Write(LogLevel::Warning, fmt::format(f, std::forward<A>(args)...));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> f, A&&... args) {
    if (Enabled()) Write(LogLevel::Error, fmt::format(f, std::forward<A>(args)...));
  }

  // The log switch of the application settings: off drops every line.
  static void SetEnabled(bool enabled);
  static bool Enabled();
};

// Collects every line written while it lives (nested captures: the newest one wins).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  size_t Count(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
  LogCapture* previous_ = nullptr;
};

}  // namespace engine
