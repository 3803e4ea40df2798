// The sounds the build synthesises into the asset folder: one valid, audible, click-free WAV
// per effect the game plays, and three music tracks that loop without a seam. The files are
// read byte by byte here, independently of the engine's own WAV reader, and then through it.
// Then what they sound like where the game plays them: a hit that climbs, a fanfare that
// rises, hits short beside a ringing merge, and music that stays under a turn's effects.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip_registry.h"
#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;

// Every effect the game asks for by name (the clip file names). NONE is the game's "no
// effect" and has no clip.
const std::vector<std::string> kEffectNames{"DOUBLE_COINS",
                                            "FAIL",
                                            "MONEY_COUNTER",
                                            "PROGRESS_TICK",
                                            "SHOP_TICK",
                                            "SHOP_WIN",
                                            "SKIN_UNLOCK_LEVELCOMPLETED",
                                            "WHOOSH",
                                            "WIN",
                                            "GIFT_PROGRESS_COMPLETE",
                                            "CHEST_OPEN",
                                            "CHEST_OPEN_BIGPRIZE",
                                            "OPEN_CHEST_DIALOG",
                                            "COLLECT_COIN",
                                            "BOMB_MISSILE",
                                            "BOMB_HIT",
                                            "MONEY_COUNTER_SHORT",
                                            "BUILDER_COLLECT_COIN",
                                            "BUILDER_BUILD_BUILDING",
                                            "SPLASH",
                                            "BLOCK_DESTROY",
                                            "MERGE",
                                            "BoxDestroy",
                                            "INCREMENTAL_PURCHASE_FAIL",
                                            "INCREMENTAL_BUY",
                                            "UNLOCK_FEATURE"};
const std::vector<std::string> kMusicNames{"music_waves", "music_birds", "music_desert"};

const fs::path kSounds = fs::path(KORVEX_DEFAULT_ASSET_DIR) / "Sounds";

struct PcmFile {
  int Format = 0, Channels = 0, Rate = 0, Bits = 0;
  std::vector<int16_t> Samples;

  float Seconds() const { return static_cast<float>(Samples.size()) / static_cast<float>(Rate); }
  float At(size_t i) const { return Samples[i] / 32768.f; }
  float Peak() const {
    int peak = 0;
    for (int16_t s : Samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / 32768.f;
  }
  float Rms(size_t from, size_t count) const {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(At(i)) * At(i);
    return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
  }
  // The loudest stretch of that many seconds, as an RMS level.
  float LoudestRms(float seconds) const {
    const size_t window = static_cast<size_t>(seconds * static_cast<float>(Rate));
    float loudest = 0;
    for (size_t from = 0; from + window <= Samples.size(); from += window / 2)
      loudest = std::max(loudest, Rms(from, window));
    return loudest;
  }
  // The pitch around a moment, in Hz, by autocorrelation over 12 ms: the shortest lag that
  // correlates nearly as well as the best one (so a note is not heard an octave down).
  float PitchAt(float seconds) const {
    constexpr size_t kWindow = 512;
    const size_t from = static_cast<size_t>(seconds * static_cast<float>(Rate)) - kWindow / 2;
    const size_t shortest = static_cast<size_t>(Rate / 3000), longest = static_cast<size_t>(Rate / 150);
    std::vector<double> r(longest + 1, 0.0);
    double best = 0;
    for (size_t lag = shortest; lag <= longest; ++lag) {
      double sum = 0, a = 0, b = 0;
      for (size_t i = from; i < from + kWindow; ++i) {
        sum += static_cast<double>(At(i)) * At(i + lag);
        a += static_cast<double>(At(i)) * At(i);
        b += static_cast<double>(At(i + lag)) * At(i + lag);
      }
      r[lag] = sum / std::sqrt(a * b + 1e-12);
      best = std::max(best, r[lag]);
    }
    for (size_t lag = shortest + 1; lag < longest; ++lag)
      if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1])
        return static_cast<float>(Rate) / static_cast<float>(lag);
    return 0;
  }
};

uint32_t Le(const std::string& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

// Reads the canonical layout the generator promises: RIFF, WAVE, "fmt " of 16 bytes, "data".
std::optional<PcmFile> ReadPcm(const fs::path& path, std::string& problem) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 44) {
    problem = "missing or shorter than a header";
    return std::nullopt;
  }
  if (bytes.compare(0, 4, "RIFF") || bytes.compare(8, 8, "WAVEfmt ") || bytes.compare(36, 4, "data")) {
    problem = "not a canonical RIFF/WAVE header";
    return std::nullopt;
  }
  const uint32_t dataBytes = Le(bytes, 40, 4);
  if (Le(bytes, 4, 4) != 36 + dataBytes || Le(bytes, 16, 4) != 16 || bytes.size() != 44 + dataBytes) {
    problem = "chunk sizes do not match the file";
    return std::nullopt;
  }
  PcmFile file;
  file.Format = static_cast<int>(Le(bytes, 20, 2));
  file.Channels = static_cast<int>(Le(bytes, 22, 2));
  file.Rate = static_cast<int>(Le(bytes, 24, 4));
  file.Bits = static_cast<int>(Le(bytes, 34, 2));
  if (Le(bytes, 28, 4) != static_cast<uint32_t>(file.Rate * file.Channels * file.Bits / 8) ||
      Le(bytes, 32, 2) != static_cast<uint32_t>(file.Channels * file.Bits / 8)) {
    problem = "byte rate or block size inconsistent";
    return std::nullopt;
  }
  file.Samples.reserve(dataBytes / 2);
  for (size_t at = 44; at + 1 < bytes.size(); at += 2) file.Samples.push_back(static_cast<int16_t>(Le(bytes, at, 2)));
  return file;
}

void ExpectCdShapedMono(const PcmFile& file, const std::string& name) {
  EXPECT_EQ(file.Format, 1) << name;
  EXPECT_EQ(file.Channels, 1) << name;
  EXPECT_EQ(file.Rate, 44100) << name;
  EXPECT_EQ(file.Bits, 16) << name;
}

TEST(GeneratedSoundsTest, EveryEffectIsShortAudibleMonoPcmWithoutClicks) {
  for (const auto& name : kEffectNames) {
    std::string problem;
    const auto file = ReadPcm(kSounds / "FX" / (name + ".wav"), problem);
    ASSERT_TRUE(file.has_value()) << name << ": " << problem;
    ExpectCdShapedMono(*file, name);
    EXPECT_GT(file->Seconds(), 0.05f) << name;
    EXPECT_LT(file->Seconds(), 2.5f) << name;  // a one-shot, not a loop
    EXPECT_GT(file->Peak(), 0.3f) << name;
    EXPECT_LT(file->Peak(), 0.99f) << name;  // headroom: never clipped
    // Ends at rest, so no play starts or stops with a click.
    EXPECT_LT(std::abs(file->At(0)), 0.01f) << name;
    EXPECT_LT(std::abs(file->At(file->Samples.size() - 1)), 0.01f) << name;
  }
}

PcmFile ReadSound(const std::string& folder, const std::string& name) {
  std::string problem;
  std::optional<PcmFile> file = ReadPcm(kSounds / folder / (name + ".wav"), problem);
  EXPECT_TRUE(file.has_value()) << name << ": " << problem;
  return file.value_or(PcmFile{});
}

struct RiseCase {
  const char* Name;
  const char* Clip;
  std::vector<float> Moments;  // seconds; the pitch rises from each to the next
};
void PrintTo(const RiseCase& c, std::ostream* out) { *out << c.Name; }

class SoundPitchTest : public ::testing::TestWithParam<RiseCase> {};

TEST_P(SoundPitchTest, RisesThroughItsMoments) {
  const PcmFile file = ReadSound("FX", GetParam().Clip);
  ASSERT_FALSE(file.Samples.empty());
  float previous = 0;
  for (float moment : GetParam().Moments) {
    const float pitch = file.PitchAt(moment);
    EXPECT_GT(pitch, previous * 1.08f) << "at " << moment << " s";  // at least a semitone up
    previous = pitch;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Effects, SoundPitchTest,
    ::testing::Values(RiseCase{"AUnitsHitClimbs", "SPLASH", {0.01f, 0.04f, 0.1f}},
                      // G4, C5, E5, then the held G5 of the pickup.
                      RiseCase{"TheLevelWinFanfareRises", "WIN", {0.05f, 0.16f, 0.27f, 0.45f}}),
    [](const ::testing::TestParamInfo<RiseCase>& param) { return std::string(param.param.Name); });

TEST(GeneratedSoundsTest, HitsAreShortBesideARingingMergeAndTheWinIsAShortFanfare) {
  EXPECT_LE(ReadSound("FX", "SPLASH").Seconds(), 0.2f) << "up to ten a second: they must not pile up";
  EXPECT_LE(ReadSound("FX", "BLOCK_DESTROY").Seconds(), 0.5f);
  EXPECT_GE(ReadSound("FX", "MERGE").Seconds(), 0.8f) << "a merge rings out as its row lands";
  EXPECT_LE(ReadSound("FX", "WIN").Seconds(), 2.0f);
}

TEST(GeneratedSoundsTest, TheMusicStaysUnderTheEffectsOfATurn) {
  // The mixer adds everything up: a turn's splashes and breaks over the music must not clip,
  // and must still stand out of it.
  float loudestTrack = 0;
  for (const auto& name : kMusicNames) {
    const PcmFile track = ReadSound("Music", name);
    EXPECT_LE(track.Peak(), 0.4f) << name;
    loudestTrack = std::max(loudestTrack, track.LoudestRms(0.4f));
  }
  struct TurnEffect {
    const char* Name;
    float Volume;  // as the game plays it
  };
  for (const TurnEffect& effect :
       {TurnEffect{"SPLASH", 0.6f}, TurnEffect{"BLOCK_DESTROY", 1.0f}, TurnEffect{"BoxDestroy", 1.0f}}) {
    const PcmFile sound = ReadSound("FX", effect.Name);
    EXPECT_LE(sound.Peak(), 0.72f) << effect.Name;
    EXPECT_GE(20 * std::log10(effect.Volume * sound.LoudestRms(0.05f) / loudestTrack), 3.0f) << effect.Name;
  }
}

TEST(GeneratedSoundsTest, MusicTracksAreLongLoopsWithoutASeam) {
  for (const auto& name : kMusicNames) {
    std::string problem;
    const auto file = ReadPcm(kSounds / "Music" / (name + ".wav"), problem);
    ASSERT_TRUE(file.has_value()) << name << ": " << problem;
    ExpectCdShapedMono(*file, name);
    EXPECT_GE(file->Seconds(), 20.f) << name;
    EXPECT_LE(file->Seconds(), 40.f) << name;
    EXPECT_GT(file->Peak(), 0.3f) << name;
    EXPECT_LT(file->Peak(), 0.99f) << name;

    // A seamless loop plays on from its last sample into its first: no fade-in or fade-out
    // at the ends, and a step across the join no bigger than the steps the music takes anyway.
    const size_t n = file->Samples.size();
    const size_t edge = 44100 / 20;
    EXPECT_GT(file->Rms(0, edge), 0.02f) << name;
    EXPECT_GT(file->Rms(n - edge, edge), 0.02f) << name;
    std::vector<float> steps;
    for (size_t i = 1; i < n; ++i) steps.push_back(std::abs(file->At(i) - file->At(i - 1)));
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000), steps.end());
    const float bigStep = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(file->At(0) - file->At(n - 1)), bigStep) << name;
  }
}

TEST(GeneratedSoundsTest, RegistryFindsEveryGeneratedClipWithItsLength) {
  engine::LogCapture log;
  engine::AudioClipRegistry clips;
  clips.LoadAll(KORVEX_DEFAULT_ASSET_DIR);
  EXPECT_TRUE(log.Lines().empty());
  const auto check = [&](const std::string& folder, const std::string& name) {
    const auto* clip = clips.Find("Sounds/" + folder + "/" + name);
    ASSERT_NE(clip, nullptr) << name;
    // Canonical files: a 44-byte header, then two bytes per mono frame.
    const auto frames = (fs::file_size(kSounds / folder / (name + ".wav")) - 44) / 2;
    EXPECT_FLOAT_EQ(clip->Length, static_cast<float>(static_cast<double>(frames) / 44100)) << name;
    EXPECT_EQ(clip->SampleRate, 44100) << name;
    EXPECT_EQ(clip->Channels, 1) << name;
  };
  for (const auto& name : kEffectNames) check("FX", name);
  for (const auto& name : kMusicNames) check("Music", name);
}

}  // namespace
