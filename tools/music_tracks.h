#pragma once
// MusicTracks: the three background loops, one per kind of scenery (beach waves, birds in the
// trees, desert), each a whole number of bars that loops without a seam.

#include <string_view>
#include <vector>

#include "tools/synth.h"

namespace tools {

struct MusicTrack {
  std::string_view Name;
  std::string_view Description;
  Canvas (*Make)();
};

const std::vector<MusicTrack>& MusicTracks();

}  // namespace tools
