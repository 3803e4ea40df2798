#pragma once
// SoundEffects: every short effect the game asks for by name, how to make it, and in a few
// words what it sounds like. The names are the clip file names the game loads from
// "Sounds/FX/".

#include <string_view>
#include <vector>

#include "tools/synth.h"

namespace tools {

struct SoundEffect {
  std::string_view Name;
  std::string_view Description;
  Canvas (*Make)();
};

const std::vector<SoundEffect>& SoundEffects();

}  // namespace tools
