/*
 * Turns the argument list into an Options value in two passes. The loop in ParseCommandLine reads
 * one option at a time and hands number and size values to small parsers that return empty for
 * text they cannot use up to its last character. The rules between options are then checked on the
 * filled-in Options, so the order on the command line does not matter. The first failure ends the
 * parse with an error and no Options. Paths are only stored here, not opened.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include <fmt/format.h>

namespace app {
namespace {

// An argument as the error line quotes it: control characters (a newline, a terminal escape)
// are written as \n, \t or \xNN, so that the error stays one line and shows what was typed
// rather than acting on the terminal.
std::string Quoted(std::string_view text) {
  std::string shown = "\"";
  // Unsigned, so that bytes from 0x80 up, such as those of UTF-8 letters, are kept as they are; in
  // a signed char they would be negative, fall below 0x20 and be escaped.
  for (const unsigned char c : text) {
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      // The escape byte, value 27, comes out as the four characters \x1b.
      shown += fmt::format("\\x{:02x}", c);
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown + '"';
}

// from_chars ignores the locale, so the decimal separator is a point everywhere. "1.5" and "1e2"
// pass; "1.5s" fails because ptr stops before the end, and an empty text, a leading space or a
// plus sign fails through ec.
std::optional<double> ParseSeconds(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars reads "inf" and "nan" without an error, so they need the isfinite test.
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

// Splits at the first x and needs both halves used up: "540x960" gives 540 and 960, while
// "540x960x2" fails because the second number stops at the next x.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
  const auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  int w = 0, h = 0;
  const char* b = text.data();
  auto r1 = std::from_chars(b, b + x, w);
  // An x was found, so b + x + 1 is at most the end of the text. For "540x" the range is empty,
  // which from_chars reports as an error.
  auto r2 = std::from_chars(b + x + 1, b + text.size(), h);
  if (r1.ec != std::errc() || r1.ptr != b + x || r2.ec != std::errc() || r2.ptr != b + text.size()) return std::nullopt;
  // Both limits are inclusive and are quoted in the --size error, so change them together. The
  // lower one also turns down negative numbers, which from_chars reads into an int.
  if (w < 16 || h < 16 || w > 8192 || h > 8192) return std::nullopt;
  return std::pair{w, h};
}

// A level number: decimal digits only, from 0 to the largest int (the stored level counter).
std::optional<int> ParseLevelNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars takes a minus sign for an int, hence the test for a negative value. 2147483648 does
  // not fit and is reported through ec, not wrapped.
  if (text.empty() || ec != std::errc() || ptr != end || value < 0) return std::nullopt;
  return value;
}

// A seed: decimal digits, 0 to 4294967295.
std::optional<uint32_t> ParseSeed(const std::string& text) {
  uint32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // For an unsigned type from_chars takes no minus sign, so "-1" fails without a range test;
  // 4294967296 is an error in ec rather than 0.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// A count of levels for the bot: 1 to a million.
std::optional<int> ParseLevelCount(const std::string& text) {
  const std::optional<int> value = ParseLevelNumber(text);
  // The test for an empty value comes first, since the others read the number. "0" is a valid
  // level number and is turned down only here.
  if (!value || *value < 1 || *value > 1000000) return std::nullopt;
  return value;
}

// A count of seeds for a balance report: 1 to a thousand.
std::optional<int> ParseSeedCount(const std::string& text) {
  const std::optional<int> value = ParseLevelNumber(text);
  if (!value || *value < 1 || *value > 1000) return std::nullopt;
  return value;
}

// A recording needs a run that steps a fixed 1/60 s a frame; a replay takes the seed, the
// screen size and --start from its recording and plays without the bot.
const char* CheckRecordAndReplay(const Options& o, bool sizeGiven) {
  // Returns null when the options agree, otherwise a string literal, which needs no freeing.
  if (!o.RecordFile.empty() && !o.ReplayFile.empty()) return "--record and --replay exclude each other";
  if ((!o.RecordFile.empty() || !o.ReplayFile.empty()) && o.Mode == DisplayMode::Window)
    return "--record and --replay need --headless or --offscreen: a window run steps real time";
  // A report plays each seed as a run of its own, and they would all share the one recording file.
  if (!o.RecordFile.empty() && !o.ReportDir.empty()) return "--record records one run; leave out --report";
  if (o.ReplayFile.empty()) return nullptr;
  if (o.Bot || o.Seed || o.StartAtOnce || sizeGiven || o.Levels || !o.ReportDir.empty() || o.Seconds)
    return "--replay takes the run's options from the recording; leave out --bot, --seed, --start, --size, "
           "--levels, --report and --seconds";
  return nullptr;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  Options o;
  // The two mode flags are kept apart until the loop ends, so that giving both can be noticed.
  // sizeGiven is needed because Width and Height have defaults: "--size 540x960" would otherwise
  // look like no --size at all.
  bool headless = false, offscreen = false, sizeGiven = false;
  // value() moves i on, so an option's value is not read again as an option. It takes the next
  // argument whatever it looks like: after "--profile --bot" the folder is "--bot". An option
  // given twice keeps its later value.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The option's value is the next argument.
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    // Does not end the parse: a bad argument after --help still gives an error.
    if (a == "--help" || a == "-h") {
      o.ShowHelp = true;
    } else if (a == "--version") {
      o.ShowVersion = true;
    } else if (a == "--start") {
      o.StartAtOnce = true;
    } else if (a == "--bot") {
      o.Bot = true;
    } else if (a == "--seed") {
      const std::string* v = value();
      if (!v) return {std::nullopt, "--seed needs a number"};
      o.Seed = ParseSeed(*v);
      // Tests whether a number was parsed, not whether it is nonzero, so seed 0 is accepted.
      if (!o.Seed) return {std::nullopt, fmt::format("--seed: {} is not a seed (0 to 4294967295)", Quoted(*v))};
    } else if (a == "--levels") {
      const std::string* v = value();
      if (!v) return {std::nullopt, "--levels needs a number of levels"};
      o.Levels = ParseLevelCount(*v);
      if (!o.Levels)
        return {std::nullopt, fmt::format("--levels: {} is not a number of levels (1 to 1000000)", Quoted(*v))};
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--offscreen") {
      offscreen = true;
    } else if (a == "--profile") {
      const std::string* v = value();
      // An empty name is refused because an empty string in Options means that the option was not
      // given; the other file and folder options do the same.
      if (!v || v->empty()) return {std::nullopt, "--profile needs a folder"};
      o.ProfileDir = *v;
    } else if (a == "--seconds") {
      const std::string* v = value();
      if (!v) return {std::nullopt, "--seconds needs a number of seconds"};
      o.Seconds = ParseSeconds(*v);
      if (!o.Seconds)
        return {std::nullopt, fmt::format("--seconds: {} is not a number of seconds (0 or more)", Quoted(*v))};
    } else if (a == "--screenshot") {
      const std::string* v = value();
      if (!v || v->empty()) return {std::nullopt, "--screenshot needs a file name"};
      o.ScreenshotFile = *v;
    } else if (a == "--report") {
      const std::string* v = value();
      if (!v || v->empty()) return {std::nullopt, "--report needs a folder"};
      o.ReportDir = *v;
    } else if (a == "--seeds") {
      const std::string* v = value();
      if (!v) return {std::nullopt, "--seeds needs a number of seeds"};
      o.Seeds = ParseSeedCount(*v);
      if (!o.Seeds) return {std::nullopt, fmt::format("--seeds: {} is not a number of seeds (1 to 1000)", Quoted(*v))};
    } else if (a == "--write-log") {
      const std::string* v = value();
      if (!v || v->empty()) return {std::nullopt, "--write-log needs a file name"};
      o.WriteLogFile = *v;
    } else if (a == "--record") {
      const std::string* v = value();
      if (!v || v->empty()) return {std::nullopt, "--record needs a file name"};
      o.RecordFile = *v;
    } else if (a == "--replay") {
      const std::string* v = value();
      if (!v || v->empty()) return {std::nullopt, "--replay needs a file name"};
      o.ReplayFile = *v;
    } else if (a == "--level-info") {
      const std::string* v = value();
      if (!v) return {std::nullopt, "--level-info needs a level number"};
      o.LevelInfo = ParseLevelNumber(*v);
      if (!o.LevelInfo)
        return {std::nullopt, fmt::format("--level-info: {} is not a level number (0 to {})", Quoted(*v),
                                          std::numeric_limits<int>::max())};
    } else if (a == "--size") {
      const std::string* v = value();
      auto size = v ? ParseSize(*v) : std::nullopt;
      // A missing value and a malformed one share this error.
      if (!size)
        return {std::nullopt, fmt::format("--size: {} is not WIDTHxHEIGHT (16 to 8192 each)", Quoted(v ? *v : ""))};
      sizeGiven = true;
      o.Width = size->first;
      o.Height = size->second;
    } else {
      return {std::nullopt, fmt::format("unknown option {} (see korvex --help)", Quoted(a))};
    }
  }
  if (headless && offscreen) return {std::nullopt, "--headless and --offscreen exclude each other"};
  o.Mode = headless ? DisplayMode::Headless : offscreen ? DisplayMode::Offscreen : DisplayMode::Window;
  if (o.Levels && !o.Bot) return {std::nullopt, "--levels needs --bot"};
  // Testing Levels is enough, as the check before this one has made sure that Levels comes with
  // Bot.
  if (!o.ReportDir.empty() && !o.Levels) return {std::nullopt, "--report needs --bot and --levels"};
  if (!o.ReportDir.empty() && !o.ProfileDir.empty())
    return {std::nullopt, "--report keeps each seed's save in its own folder under it; leave out --profile"};
  if (o.Seeds && o.ReportDir.empty()) return {std::nullopt, "--seeds needs --report"};
  // Summed in 64 bits, because PlayBalanceReport counts seeds in 32 bits and would wrap to 0. Seed
  // 4294967295 with one seed gives 4294967295 and passes; with two it gives 4294967296 and fails.
  // The default of 1 has to match kDefaultBotSeed in game_app.cpp.
  if (o.Seeds && uint64_t{o.Seed.value_or(1)} + static_cast<uint64_t>(*o.Seeds) - 1 > 4294967295u)
    return {std::nullopt, "--seeds: the last seed would be past 4294967295"};
  if (!o.ScreenshotFile.empty() && o.Mode != DisplayMode::Offscreen)
    return {std::nullopt, "--screenshot needs --offscreen"};
  // Has to follow the assignment of Mode, which it reads; before that, Mode still holds its
  // default, Window, and every recording or replay would be refused.
  if (const char* error = CheckRecordAndReplay(o, sizeGiven)) return {std::nullopt, error};
  return {o, {}};
}

// The default folder is worked out at each call, so the text shows the path for the current
// environment. The size and the ranges are typed into the text and have to be kept in step with
// Options and the parsers.
std::string HelpText() {
  return "Usage: korvex [options]\n"
         "A puzzle-action game: drop numbered cubes, merge full rows, send your army up the lanes.\n"
         "\n"
         "  (no option)          play in a window\n"
         "  --headless           no window, 60 frames per game second, as fast as the CPU allows\n"
         "  --offscreen          render without a window (for screenshots)\n"
         "  --profile DIR        keep the save in DIR (default: " + DefaultProfileDir() + ")\n"
         "  --start              start the loaded level at once, as the start button does\n"
         "  --bot                let the bot play through the pointer, from the start menu on\n"
         "  --levels N           with --bot: play N levels in a row, one JSON line per level, then exit\n"
         "  --seed S             seed the game's random source and the bot (0 to 4294967295)\n"
         "  --report DIR         with --bot --levels N: write DIR/balance.csv (one row per level played)\n"
         "                       and DIR/balance.svg (its plot); each seed plays on a fresh save in\n"
         "                       DIR/seed-S, which must not hold one yet\n"
         "  --seeds K            with --report: play seeds S to S+K-1 one after another (1 to 1000)\n"
         "  --seconds S          stop after S game seconds\n"
         "  --screenshot FILE    with --offscreen: write a PNG of the last frame to FILE\n"
         "  --size WxH           render target size (default 540x960)\n"
         "  --level-info N       print level N (counted from 0) as JSON and exit; the save is not touched\n"
         "  --write-log FILE     append a line to FILE after each saved change of the levels won or the coins\n"
         "                       (for the crash soak test)\n"
         "  --record FILE        with --headless or --offscreen: write the run's seed, start profile and\n"
         "                       every input event with its frame to FILE, with a state hash every 60 frames\n"
         "  --replay FILE        with --headless or --offscreen: play FILE back on --profile and check it\n"
         "                       plays the same (exit 2: not replayable here, 1: it played differently)\n"
         "  --help               show this text\n"
         "  --version            show the version\n";
}

std::string VersionText() { return fmt::format("korvex {}\n", KORVEX_VERSION); }

// Only builds the path; PlayGame creates the folder. A variable that is set but empty counts as
// unset. With HOME=/home/me and no XDG_DATA_HOME the result is /home/me/.local/share/korvex. The
// last fallback is relative, so it depends on the working directory.
std::string DefaultProfileDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/korvex";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/korvex";
  return "./korvex-profile";
}

}  // namespace app
