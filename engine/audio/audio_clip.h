#pragma once
// AudioClip: what the engine knows about one sound file without decoding it — its resource
// name, where it lives and how long it plays. Lengths matter headless too: an effect that must
// not overlap itself waits for its clip's length even when no sound card is there.

#include <filesystem>
#include <string>

namespace engine {

struct AudioClip {
  std::string Name;  // resource name: folder plus file stem, "Sounds/FX/MERGE"
  std::filesystem::path Path;
  float Length = 0;  // seconds
  int SampleRate = 0;
  int Channels = 0;
};

}  // namespace engine
