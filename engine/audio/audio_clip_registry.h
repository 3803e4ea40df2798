#pragma once
// AudioClipRegistry: the sound clips of the game by resource name. Clips are found by
// indexing the WAV files of a resource folder under the asset root ("Sounds/FX/MERGE" is
// <assets>/Sounds/FX/MERGE.wav); looking a name up never logs, so callers decide whether a
// missing clip is worth a line.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class Templates;

class AudioClipRegistry {
 public:
  static constexpr std::string_view kEffectsFolder = "Sounds/FX/";
  static constexpr std::string_view kMusicFolder = "Sounds/Music/";

  // Indexes every .wav file of assetRoot/folder as folder + file stem, in file-name order.
  // A missing folder or an unreadable file is one warning line each. Returns the clips added.
  int LoadFolder(const std::filesystem::path& assetRoot, std::string_view folder);
  // Both folders the game uses.
  int LoadAll(const std::filesystem::path& assetRoot);

  // Adds or replaces a clip; its folder is the part of the name up to the last '/'.
  void Add(AudioClip clip);

  const AudioClip* Find(std::string_view name) const;
  // Names inside a folder without the folder prefix ("MERGE"), in the order they were added.
  const std::vector<std::string>& Folder(std::string_view folder) const;
  size_t Size() const { return clips_.size(); }

  // Lists the clips in the runtime's resource folders, next to the template folders.
  void AddFoldersTo(Templates& templates) const;

 private:
  std::map<std::string, AudioClip, std::less<>> clips_;
  std::map<std::string, std::vector<std::string>, std::less<>> folders_;
};

}  // namespace engine
