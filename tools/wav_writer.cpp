/*
 * Builds the whole WAV file in memory, a 44-byte header and then the samples, and writes it in one
 * go; PutLe orders the bytes of both the header numbers and the samples.
 */
#include "tools/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace tools {
namespace {

void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const Canvas& canvas) {
  constexpr uint32_t kChannels = 1;
  constexpr uint32_t kBytesPerSample = 2;
  const auto dataBytes = static_cast<uint32_t>(canvas.Size() * kBytesPerSample);

  std::string bytes;
  bytes.reserve(44 + dataBytes);
  bytes += "RIFF";
  // Counts what follows this field: the 44 header bytes less the first 8, plus the data.
  PutLe(bytes, 36 + dataBytes, 4);
  bytes += "WAVEfmt ";
  PutLe(bytes, 16, 4);
  PutLe(bytes, 1, 2);  // PCM
  PutLe(bytes, kChannels, 2);
  PutLe(bytes, kRate, 4);
  PutLe(bytes, kRate * kChannels * kBytesPerSample, 4);
  PutLe(bytes, kChannels * kBytesPerSample, 2);
  PutLe(bytes, 8 * kBytesPerSample, 2);
  bytes += "data";
  PutLe(bytes, dataBytes, 4);
  for (float sample : canvas.Data()) {
    // Clamping first keeps overshoots from wrapping round in 16 bits. The ends are symmetric: 1
    // gives 32767 and -1 gives -32767.
    const long value = std::lround(std::clamp(sample, -1.f, 1.f) * 32767.f);
    PutLe(bytes, static_cast<uint32_t>(static_cast<int16_t>(value)) & 0xFFFFu, 2);
  }

  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "sound_gen: cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

}  // namespace tools
