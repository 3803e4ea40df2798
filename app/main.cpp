// korvex: the game executable.

#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/level_info.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.Parsed) {
    // Usage errors exit with 2, the same status PrintLevelInfo returns for unusable content.
    std::fprintf(stderr, "korvex: %s\n", parsed.Error.c_str());
    return 2;
  }
  const app::Options& options = *parsed.Parsed;
  // The order settles combined options: help wins over version, version over the level dump, and
  // the game runs only when none of them was asked for.
  if (options.ShowHelp) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  if (options.ShowVersion) {
    std::fputs(app::VersionText().c_str(), stdout);
    return 0;
  }
  if (options.LevelInfo) return app::PrintLevelInfo(*options.LevelInfo);
  return app::RunGame(options);
}
