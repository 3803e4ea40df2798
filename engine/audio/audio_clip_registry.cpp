/*
 * Scans resource folders for WAV files and keeps their clips in two maps: one from full name to
 * clip, one from folder to the short names in it. Loading reads each file's header figures and
 * hands the result to Add, which updates both maps together. Lookups then read the maps without
 * touching the disk.
 */
#include "engine/audio/audio_clip_registry.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/audio/wav_info.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"

namespace engine {
namespace {

bool IsWavFile(const std::filesystem::directory_entry& entry) {
  if (!entry.is_regular_file()) return false;
  std::string extension = entry.path().extension().string();
  // Lower-cased so that "MERGE.WAV" counts too; the unsigned char parameter matters because
  // tolower is undefined for negative values.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".wav";
}

// Folder names keep their trailing slash, as the game spells them ("Sounds/FX/").
std::string FolderOf(std::string_view name) {
  const size_t slash = name.rfind('/');
  // "Sounds/FX/MERGE" gives "Sounds/FX/"; a name without a slash belongs to the folder "".
  return slash == std::string_view::npos ? std::string() : std::string(name.substr(0, slash + 1));
}

}  // namespace

int AudioClipRegistry::LoadFolder(const std::filesystem::path& assetRoot, std::string_view folder) {
  const std::filesystem::path directory = assetRoot / std::filesystem::path(folder);
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error))
    if (IsWavFile(entry)) files.push_back(entry.path());
  // A directory that cannot be opened yields an end iterator, so the loop above runs zero times
  // and the error is still here to report.
  if (error) {
    Log::Warning("no sound clips: cannot read folder {} ({})", directory.string(), error.message());
    return 0;
  }
  // Directory order differs between file systems; sorted names keep runs reproducible.
  std::sort(files.begin(), files.end());

  std::string prefix(folder);
  // Without the slash, "Sounds/FX" would give "Sounds/FXMERGE", which Add would file under
  // "Sounds/".
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  int added = 0;
  for (const auto& file : files) {
    const auto info = WavInfo::Read(file);
    if (!info) {
      Log::Warning("sound clip {} is not a readable WAV file; skipped", file.string());
      continue;
    }
    Add({prefix + file.stem().string(), file, info->LengthSeconds(), info->SampleRate, info->Channels});
    ++added;
  }
  return added;
}

int AudioClipRegistry::LoadAll(const std::filesystem::path& assetRoot) {
  return LoadFolder(assetRoot, kEffectsFolder) + LoadFolder(assetRoot, kMusicFolder);
}

void AudioClipRegistry::Add(AudioClip clip) {
  const std::string folder = FolderOf(clip.Name);
  std::string shortName = clip.Name.substr(folder.size());
  auto& names = folders_[folder];
  // Replacing a clip keeps its name listed once, at its first position.
  if (std::find(names.begin(), names.end(), shortName) == names.end()) names.push_back(std::move(shortName));
  // Copied first, because the clip is moved into the map along with its Name.
  std::string key = clip.Name;
  clips_.insert_or_assign(std::move(key), std::move(clip));
}

const AudioClip* AudioClipRegistry::Find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

const std::vector<std::string>& AudioClipRegistry::Folder(std::string_view folder) const {
  // Static, so the returned reference outlives the call.
  static const std::vector<std::string> kEmpty;
  auto it = folders_.find(folder);
  return it == folders_.end() ? kEmpty : it->second;
}

void AudioClipRegistry::AddFoldersTo(Templates& templates) const {
  for (const auto& [folder, names] : folders_)
    for (const auto& name : names) templates.AddToFolder(folder, name);
}

}  // namespace engine
