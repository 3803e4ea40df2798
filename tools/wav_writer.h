#pragma once
// WriteWav: a Canvas as a 16-bit PCM mono WAV file at the synth's rate. Little-endian bytes
// are written one by one, so the files are the same on every host.

#include <filesystem>

#include "tools/synth.h"

namespace tools {

// False (with the reason on standard error) when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const Canvas& canvas);

}  // namespace tools
