#pragma once
// The korvex command line: parsed into Options, or a one-line error for the user.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class DisplayMode { Window, Offscreen, Headless };

struct Options {
  DisplayMode Mode = DisplayMode::Window;
  std::string ProfileDir;  // empty: the platform's per-user data folder
  std::optional<double> Seconds;
  std::string ScreenshotFile;
  int Width = 540;
  int Height = 960;
  bool ShowHelp = false;
  bool ShowVersion = false;
  bool StartAtOnce = false;  // start the loaded level without the start menu
  bool Bot = false;          // a player that plays through the pointer
  std::optional<uint32_t> Seed;  // seeds the game's random source and the bot
  std::optional<int> Levels;     // --levels N: the bot plays N levels, one JSON line each
  std::optional<int> LevelInfo;  // --level-info N: print level N and exit
  std::string ReportDir;          // --report DIR: the balance report of the bot's levels goes here
  std::optional<int> Seeds;       // --seeds K: with --report, seeds S to S+K-1 one after another
  std::string WriteLogFile;  // --write-log FILE: log each committed write of the levels won and the coins
  std::string RecordFile;    // --record FILE: write the run's recording there
  std::string ReplayFile;    // --replay FILE: play the recording back instead of a player or the bot
};

struct ParseResult {
  std::optional<Options> Parsed;
  std::string Error;  // set when Parsed is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();
std::string VersionText();
// Where the save lives when --profile is not given.
std::string DefaultProfileDir();

}  // namespace app
