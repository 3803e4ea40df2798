// sound_gen: writes the game's sounds at build time, so the repository holds no audio files.
//   sound_gen SOUNDS_DIR   writes SOUNDS_DIR/FX/<effect>.wav and SOUNDS_DIR/Music/<track>.wav
//   sound_gen --list       names every sound and what it sounds like
// Everything is synthesised from fixed seeds: the same source gives the same bytes.

#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tools/music_tracks.h"
#include "tools/sound_effects.h"
#include "tools/wav_writer.h"

namespace {

void List() {
  for (const auto& effect : tools::SoundEffects())
    std::printf("FX/%.*s.wav: %.*s\n", static_cast<int>(effect.Name.size()), effect.Name.data(),
                static_cast<int>(effect.Description.size()), effect.Description.data());
  for (const auto& track : tools::MusicTracks())
    std::printf("Music/%.*s.wav: %.*s\n", static_cast<int>(track.Name.size()), track.Name.data(),
                static_cast<int>(track.Description.size()), track.Description.data());
}

bool MakeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error)
    std::fprintf(stderr, "sound_gen: cannot create %s: %s\n", folder.string().c_str(), error.message().c_str());
  return !error;
}

template <class Sound>
bool Write(const std::filesystem::path& folder, const Sound& sound) {
  return tools::WriteWav(folder / (std::string(sound.Name) + ".wav"), sound.Make());
}

// A music track is the bulk of the work, so the tracks (and the effects as one
// group) are made side by side; each job writes its own files, so nothing is shared.
bool WriteEverything(const std::filesystem::path& root) {
  const std::filesystem::path fxFolder = root / "FX";
  const std::filesystem::path musicFolder = root / "Music";
  if (!MakeFolder(fxFolder) || !MakeFolder(musicFolder)) return false;
  std::vector<std::future<bool>> jobs;
  for (const auto& track : tools::MusicTracks())
    jobs.push_back(std::async(std::launch::async, [&musicFolder, &track] { return Write(musicFolder, track); }));
  jobs.push_back(std::async(std::launch::async, [&fxFolder] {
    bool ok = true;
    for (const auto& effect : tools::SoundEffects()) ok = Write(fxFolder, effect) && ok;
    return ok;
  }));
  bool ok = true;
  for (auto& job : jobs) ok = job.get() && ok;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view argument = argc == 2 ? argv[1] : "";
  if (argument == "--list") {
    List();
    return 0;
  }
  if (argument.empty() || argument.starts_with("-")) {
    std::fputs("usage: sound_gen SOUNDS_DIR | --list\n", stderr);
    return 2;
  }
  const std::filesystem::path root(argument);
  return WriteEverything(root) ? 0 : 1;
}
