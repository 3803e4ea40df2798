#pragma once
// RunGame: builds the runtime for the chosen display mode, opens the profile and plays.

#include "app/command_line.h"

namespace app {

int RunGame(const Options& options);

}  // namespace app
