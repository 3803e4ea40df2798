/*
 * Walks the chunks of a RIFF/WAVE stream and stops at the sample data without reading it. Read
 * checks the 12-byte opening, then takes one 8-byte chunk header at a time, picks the fields out
 * of "fmt " and seeks past other chunks. The small helpers turn short reads, tags and
 * little-endian numbers into simple answers. The "fmt " chunk has to be met before "data", because
 * the frame count is worked out from its block size.
 */
#include "engine/audio/wav_info.h"

#include <array>
#include <fstream>

namespace engine {
namespace {

// Starts at the last byte, the most significant one: 44 AC 00 00 (hex) gives 0xAC44, or 44100.
// count must be at most 4 to fit the result.
uint32_t ReadLe(const unsigned char* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

bool ReadBytes(std::ifstream& in, unsigned char* into, std::streamsize count) {
  in.read(reinterpret_cast<char*>(into), count);
  // A short read counts as failure, which is also how the chunk loop ends at the end of the file.
  return in.gcount() == count;
}

bool IsTag(const unsigned char* bytes, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i)
    if (bytes[i] != static_cast<unsigned char>(tag[i])) return false;
  return true;
}

}  // namespace

std::optional<WavInfo> WavInfo::Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::array<unsigned char, 12> riff{};
  if (!ReadBytes(in, riff.data(), 12) || !IsTag(riff.data(), "RIFF") || !IsTag(riff.data() + 8, "WAVE"))
    return std::nullopt;

  WavInfo info;
  bool haveFormat = false;
  int blockAlign = 0;
  // Chunks may come in any order and editors add their own ("LIST", "fact"); skip what we don't read.
  std::array<unsigned char, 8> header{};
  while (ReadBytes(in, header.data(), 8)) {
    const uint32_t size = ReadLe(header.data() + 4, 4);
    // Taken right after the chunk header, so the skip below is right however much of the body was
    // read: an 18-byte "fmt " has 16 bytes read and still moves on by 18.
    const std::streamoff start = in.tellg();
    if (IsTag(header.data(), "fmt ")) {
      std::array<unsigned char, 16> fmt{};
      if (size < 16 || !ReadBytes(in, fmt.data(), 16)) return std::nullopt;
      info.Format = static_cast<int>(ReadLe(fmt.data(), 2));
      info.Channels = static_cast<int>(ReadLe(fmt.data() + 2, 2));
      info.SampleRate = static_cast<int>(ReadLe(fmt.data() + 4, 4));
      blockAlign = static_cast<int>(ReadLe(fmt.data() + 12, 2));
      info.BitsPerSample = static_cast<int>(ReadLe(fmt.data() + 14, 2));
      haveFormat = true;
    } else if (IsTag(header.data(), "data")) {
      // These checks also keep the division below from dividing by zero.
      if (!haveFormat || blockAlign <= 0 || info.Channels <= 0 || info.SampleRate <= 0) return std::nullopt;
      info.DataOffset = start;
      // 176400 bytes in blocks of 4 make 44100 frames; an incomplete last block is dropped.
      info.Frames = size / static_cast<uint32_t>(blockAlign);
      return info;
    }
    // Chunks are padded to an even size.
    in.seekg(start + static_cast<std::streamoff>(size + (size & 1u)));
    if (!in) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace engine
