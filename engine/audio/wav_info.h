#pragma once
// WavInfo: the header of a RIFF/WAVE file (format, rate, channels, sample size, frame count),
// read without loading the samples so that a whole folder of clips is indexed in a blink.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

struct WavInfo {
  static constexpr int kFormatPcm = 1;
  static constexpr int kFormatFloat = 3;

  int Format = 0;  // the format tag of the "fmt " chunk
  int Channels = 0;
  int SampleRate = 0;
  int BitsPerSample = 0;
  int64_t Frames = 0;
  int64_t DataOffset = 0;  // byte offset of the first sample in the file

  float LengthSeconds() const {
    return SampleRate > 0 ? static_cast<float>(static_cast<double>(Frames) / SampleRate) : 0.f;
  }

  // Empty when the file cannot be read or is not a WAVE file with a "fmt " and a "data" chunk.
  static std::optional<WavInfo> Read(const std::filesystem::path& path);
};

}  // namespace engine
