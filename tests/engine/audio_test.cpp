// Audio without a sound card: WAV headers, the clip registry and its folders, and the null
// output's record of effects and music (clamping, unknown clips, fades, pause, track ends).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip_registry.h"
#include "engine/audio/null_audio_output.h"
#include "engine/audio/wav_info.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioClipRegistry;
using engine::EffectPlay;
using engine::LogCapture;
using engine::LogLevel;
using engine::NullAudioOutput;
using engine::WavInfo;

// Builds WAV files byte by byte in a temporary folder and checks what the header reader and the
// clip registry make of them. PutLe writes integers low byte first; Chunk, FormatChunk and Riff
// nest on top of it, and PcmWav joins them into a whole file that Write puts on disk. The null
// output tests need no files: they register clips by hand and move time on through Update calls,
// so that no test waits on a real clock. Both fixtures hold a captured log, because a warning, or
// its absence, is part of the expected result.
void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// The size field counts the body alone, without the tag, itself or the padding byte. "abc" is
// stored with size 3 but takes 12 bytes: 4 for the tag, 4 for the size, 3 of body and 1 of
// padding. The tag must have four characters, as nothing here checks it.
std::string Chunk(const std::string& tag, const std::string& body) {
  std::string out = tag;
  PutLe(out, static_cast<uint32_t>(body.size()), 4);
  out += body;
  if (body.size() % 2) out.push_back('\0');
  return out;
}

// Gives the 16-byte PCM form of the chunk. For 2 channels at 22050 Hz and 16 bits the byte rate is
// 22050 * 2 * 16 / 8 = 88200 and a frame takes 2 * 16 / 8 = 4 bytes.
std::string FormatChunk(int channels, int rate, int bits) {
  std::string fmt;
  // Format tag 1 stands for PCM, the value a reader reports as kFormatPcm.
  PutLe(fmt, 1, 2);
  PutLe(fmt, static_cast<uint32_t>(channels), 2);
  PutLe(fmt, static_cast<uint32_t>(rate), 4);
  PutLe(fmt, static_cast<uint32_t>(rate * channels * bits / 8), 4);
  PutLe(fmt, static_cast<uint32_t>(channels * bits / 8), 2);
  PutLe(fmt, static_cast<uint32_t>(bits), 2);
  return Chunk("fmt ", fmt);
}

// The RIFF size covers the "WAVE" word and the chunks, hence the 4, but not the eight bytes of
// "RIFF" and the size itself.
std::string Riff(const std::string& chunks) {
  std::string out = "RIFF";
  PutLe(out, static_cast<uint32_t>(4 + chunks.size()), 4);
  return out + "WAVE" + chunks;
}

// A 16-bit PCM file of silence with the given shape.
std::string PcmWav(long frames, int rate, int channels) {
  // Two bytes per sample keep the data size even, so Chunk adds no padding here: 22050 mono frames
  // are 44100 bytes.
  return Riff(FormatChunk(channels, rate, 16) +
              Chunk("data", std::string(static_cast<size_t>(frames * channels * 2), '\0')));
}

// Gives each test a folder named after its suite and test, so tests that run at the same time do
// not see each other's files.
class AudioFilesTest : public ::testing::Test {
 protected:
  AudioFilesTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() / (std::string("korvex_audio_") + info->test_suite_name() + "_" + info->name());
    // Clears what a run that stopped before the destructor may have left; stale files would be
    // indexed as extra clips.
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  ~AudioFilesTest() override { fs::remove_all(root_); }

  // Creates the parent folders first, since opening a stream does not. Binary mode keeps newline
  // bytes as they are, and the temporary stream closes at the end of its statement, so the file is
  // complete when the path is returned. Writing the same name again replaces the content.
  fs::path Write(const std::string& relative, const std::string& bytes) {
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  fs::path root_;
  LogCapture log_;
};

// [SECTION] WAV headers

TEST_F(AudioFilesTest, WavHeaderGivesShapeAndLengthWhateverChunksComeFirst) {
  // A "LIST" chunk of odd size between "fmt " and "data", as editors write them: the reader
  // must skip it, padding byte included.
  const std::string bytes =
      Riff(FormatChunk(2, 22050, 16) + Chunk("LIST", "abc") + Chunk("data", std::string(11025 * 4, '\0')));
  const auto info = WavInfo::Read(Write("a.wav", bytes));
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->Format, WavInfo::kFormatPcm);
  EXPECT_EQ(info->Channels, 2);
  EXPECT_EQ(info->SampleRate, 22050);
  EXPECT_EQ(info->BitsPerSample, 16);
  // 44100 data bytes at 4 bytes a frame are 11025 frames, half a second at 22050 Hz.
  EXPECT_EQ(info->Frames, 11025);
  EXPECT_FLOAT_EQ(info->LengthSeconds(), 0.5f);
  // The offset points at the first sample, past the chunk's own tag and size: 12 bytes of RIFF
  // header, 24 of "fmt ", 12 of padded "LIST" and 8 of "data" header make 56.
  EXPECT_EQ(info->DataOffset, static_cast<int64_t>(bytes.size() - 11025 * 4));
}

TEST_F(AudioFilesTest, WavHeaderRejectsFilesThatAreNotWaveAudio) {
  struct Case {
    const char* Name;
    std::string Bytes;
  };
  // Each entry breaks one rule of the layout. The truncated one keeps 30 bytes: the 12-byte
  // header, the 8-byte chunk header and 10 of the 16 format bytes.
  const std::vector<Case> cases{
      {"empty", ""},
      {"not riff", "RIFX" + PcmWav(10, 44100, 1).substr(4)},
      {"not wave", PcmWav(10, 44100, 1).replace(8, 4, "AVI ")},
      {"no data chunk", Riff(FormatChunk(1, 44100, 16))},
      {"data before fmt", Riff(Chunk("data", std::string(20, '\0')) + FormatChunk(1, 44100, 16))},
      {"short fmt", Riff(Chunk("fmt ", "\x01\x00") + Chunk("data", std::string(20, '\0')))},
      {"truncated", PcmWav(10, 44100, 1).substr(0, 30)},
  };
  for (const auto& c : cases) EXPECT_FALSE(WavInfo::Read(Write("bad.wav", c.Bytes)).has_value()) << c.Name;
  // A file that cannot be opened gives the same empty result as a malformed one.
  EXPECT_FALSE(WavInfo::Read(root_ / "missing.wav").has_value());
}

// [SECTION] the clip registry

TEST_F(AudioFilesTest, FolderIsIndexedByFolderAndStemInNameOrder) {
  Write("Sounds/FX/MERGE.wav", PcmWav(22050, 44100, 1));
  // The upper-case extension must be accepted too. Length counts frames, not samples, so 4410
  // stereo frames at 44100 Hz are 0.1 s.
  Write("Sounds/FX/BoxDestroy.WAV", PcmWav(4410, 44100, 2));
  Write("Sounds/FX/readme.txt", "not a sound");
  Write("Sounds/Music/music_waves.wav", PcmWav(88200, 44100, 1));

  AudioClipRegistry clips;
  // The return value counts the clips indexed, so the text file is left out of it.
  EXPECT_EQ(clips.LoadFolder(root_, AudioClipRegistry::kEffectsFolder), 2);
  EXPECT_EQ(clips.LoadFolder(root_, AudioClipRegistry::kMusicFolder), 1);

  const auto* merge = clips.Find("Sounds/FX/MERGE");
  ASSERT_NE(merge, nullptr);
  EXPECT_FLOAT_EQ(merge->Length, 0.5f);
  EXPECT_EQ(merge->Channels, 1);
  EXPECT_EQ(merge->Path, root_ / "Sounds/FX/MERGE.wav");
  ASSERT_NE(clips.Find("Sounds/FX/BoxDestroy"), nullptr);  // names keep their case
  EXPECT_FLOAT_EQ(clips.Find("Sounds/FX/BoxDestroy")->Length, 0.1f);
  EXPECT_FLOAT_EQ(clips.Find("Sounds/Music/music_waves")->Length, 2.f);
  EXPECT_EQ(clips.Find("MERGE"), nullptr);  // only full resource names find a clip
  EXPECT_EQ(clips.Find("Sounds/FX/readme"), nullptr);

  // Byte order, as the file system's listing order differs between machines.
  EXPECT_EQ(clips.Folder("Sounds/FX/"), (std::vector<std::string>{"BoxDestroy", "MERGE"}));
  EXPECT_EQ(clips.Folder("Sounds/Music/"), (std::vector<std::string>{"music_waves"}));
  EXPECT_TRUE(clips.Folder("Sounds/Nothing/").empty());
  // Skipping a file of another type and looking up an unknown name or folder are both silent.
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(AudioFilesTest, MissingFolderAndBrokenFilesAreOneWarningEach) {
  Write("Sounds/FX/GOOD.wav", PcmWav(441, 44100, 1));
  // Begins with the right tag, but has "junk" at offset 8, where "WAVE" must stand.
  Write("Sounds/FX/BROKEN.wav", "RIFF....junk");

  AudioClipRegistry clips;
  EXPECT_EQ(clips.LoadAll(root_), 1);  // the music folder is missing
  EXPECT_NE(clips.Find("Sounds/FX/GOOD"), nullptr);
  EXPECT_EQ(clips.Find("Sounds/FX/BROKEN"), nullptr);
  // One line for the broken file and one for the absent folder; neither keeps GOOD from loading.
  ASSERT_EQ(log_.Lines().size(), 2u);
  EXPECT_EQ(log_.Count("BROKEN.wav"), 1u);
  EXPECT_EQ(log_.Count("Music"), 1u);
  for (const auto& line : log_.Lines()) EXPECT_EQ(line.Level, LogLevel::Warning);
}

TEST(AudioClipRegistryTest, AddedClipsReplaceByNameAndShowInTheRuntimeFolders) {
  AudioClipRegistry clips;
  clips.Add({"Sounds/FX/SPLASH", "a.wav", 0.2f, 44100, 1});
  clips.Add({"Sounds/FX/MERGE", "b.wav", 0.8f, 44100, 1});
  clips.Add({"Sounds/FX/SPLASH", "c.wav", 0.3f, 44100, 1});
  clips.Add({"Sounds/Music/music_birds", "d.wav", 30.f, 44100, 1});
  // Four calls leave three clips, because the second SPLASH takes the place of the first.
  EXPECT_EQ(clips.Size(), 3u);
  EXPECT_FLOAT_EQ(clips.Find("Sounds/FX/SPLASH")->Length, 0.3f);

  engine::Templates templates;
  clips.AddFoldersTo(templates);
  // Names come in the order added, without the folder prefix. A replaced clip keeps its first
  // position; byte order would have put MERGE ahead of SPLASH.
  EXPECT_EQ(templates.Folder("Sounds/FX/"), (std::vector<std::string>{"SPLASH", "MERGE"}));
  EXPECT_EQ(templates.Folder("Sounds/Music/"), (std::vector<std::string>{"music_birds"}));
}

// [SECTION] the null output

class NullAudioOutputTest : public ::testing::Test {
 protected:
  // The short track ends within a few updates, while the long one outlasts the fades. The paths
  // need not exist, as the tests rely on names and lengths alone.
  static AudioClipRegistry Clips() {
    AudioClipRegistry clips;
    clips.Add({"Sounds/FX/SPLASH", "splash.wav", 0.15f, 44100, 1});
    clips.Add({"Sounds/FX/MERGE", "merge.wav", 1.f, 44100, 1});
    clips.Add({"Sounds/Music/short", "short.wav", 0.5f, 44100, 1});
    clips.Add({"Sounds/Music/long", "long.wav", 30.f, 44100, 1});
    return clips;
  }

  // Declared before audio_, so it is built first and destroyed last and covers the output's whole
  // life.
  LogCapture log_;
  NullAudioOutput audio_{Clips()};
};

TEST_F(NullAudioOutputTest, EffectsAreRecordedInOrderWithVolumeAndPitchClamped) {
  struct Case {
    float Volume, Pitch, ExpectedVolume, ExpectedPitch;
  };
  const std::vector<Case> cases{
      {0.6f, 1.3f, 0.6f, 1.3f},  // what the game asks for a splash
      {1.5f, 1.f, 1.f, 1.f},     // no amplification past full volume
      {-0.2f, 0.8f, 0.f, 0.8f},
      {1.f, 0.f, 1.f, NullAudioOutput::kMinPitch},
      {1.f, 9.f, 1.f, NullAudioOutput::kMaxPitch},
  };
  // Filled next to the calls and compared as a whole, so a missing, extra or reordered effect
  // fails as well as a wrong value. Clamping logs nothing.
  std::vector<EffectPlay> expected;
  for (const auto& c : cases) {
    audio_.PlayEffect("Sounds/FX/SPLASH", c.Volume, c.Pitch);
    expected.push_back({"Sounds/FX/SPLASH", c.ExpectedVolume, c.ExpectedPitch});
  }
  audio_.PlayEffect("Sounds/FX/MERGE", 1, 1);
  expected.push_back({"Sounds/FX/MERGE", 1, 1});
  EXPECT_EQ(audio_.EffectPlays(), expected);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(NullAudioOutputTest, UnknownClipIsOneWarningAndNothingPlays) {
  audio_.PlayEffect("Sounds/FX/NOT_THERE", 1, 1);
  EXPECT_TRUE(audio_.EffectPlays().empty());
  // Must be an ASSERT, since the next line indexes the first entry.
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_EQ(log_.Lines()[0].Level, LogLevel::Warning);
  EXPECT_EQ(log_.Count("Sounds/FX/NOT_THERE"), 1u);

  // Drops the effect's warning so that the count below is about music alone.
  log_.Clear();
  audio_.PlayMusic("Sounds/Music/long", true);
  audio_.PlayMusic("Sounds/Music/missing", true);
  EXPECT_EQ(log_.Lines().size(), 1u);
  EXPECT_EQ(log_.Count("Sounds/Music/missing"), 1u);
  // The track that was playing goes on: a bad name is not a stop.
  EXPECT_TRUE(audio_.IsMusicPlaying());
  EXPECT_EQ(audio_.CurrentMusic(), "Sounds/Music/long");
}

TEST_F(NullAudioOutputTest, FadeRampsLinearlyOnRealTimeAndSettingTheVolumeEndsIt) {
  // Starting a track does not reset the volume, so the fade below begins at 0.
  audio_.SetMusicVolume(0);
  audio_.PlayMusic("Sounds/Music/long", true);
  audio_.FadeMusic(1, 1);
  EXPECT_TRUE(audio_.IsFading());
  audio_.Update(0.25f);
  EXPECT_FLOAT_EQ(audio_.MusicVolume(), 0.25f);
  audio_.Update(0.5f);
  EXPECT_FLOAT_EQ(audio_.MusicVolume(), 0.75f);
  audio_.Update(0.5f);  // past the end: exactly the target
  EXPECT_FLOAT_EQ(audio_.MusicVolume(), 1.f);
  EXPECT_FALSE(audio_.IsFading());

  // A new fade starts where the volume stands, not where the last one began.
  audio_.FadeMusic(0.5f, 0.5f);
  // Halfway from 1 to 0.5 is 0.75; a fade that began again at the old start of 0 would stand at
  // 0.25.
  audio_.Update(0.25f);
  EXPECT_FLOAT_EQ(audio_.MusicVolume(), 0.75f);
  audio_.SetMusicVolume(0.1f);
  // A fade still alive would reach its target of 0.5 in this update.
  audio_.Update(1);
  EXPECT_FLOAT_EQ(audio_.MusicVolume(), 0.1f);

  audio_.FadeMusic(0.9f, 0);  // no time: at once
  EXPECT_FLOAT_EQ(audio_.MusicVolume(), 0.9f);
  EXPECT_FALSE(audio_.IsFading());

  audio_.FadeMusic(0, 1);
  audio_.StopMusic();
  // Stopping ends the fade as well: had it gone on, half a second would have brought 0.9 down to
  // 0.45.
  audio_.Update(0.5f);
  EXPECT_FLOAT_EQ(audio_.MusicVolume(), 0.9f);
  EXPECT_FALSE(audio_.IsMusicPlaying());
  EXPECT_TRUE(audio_.CurrentMusic().empty());
}

TEST_F(NullAudioOutputTest, TrackThatDoesNotLoopEndsAfterItsLengthALoopingOneGoesOn) {
  audio_.PlayMusic("Sounds/Music/short", false);
  EXPECT_FALSE(audio_.MusicLooping());
  audio_.Update(0.3f);
  EXPECT_TRUE(audio_.IsMusicPlaying());
  // 0.6 s in total passes the track's 0.5 s, which also clears the current name.
  audio_.Update(0.3f);
  EXPECT_FALSE(audio_.IsMusicPlaying());
  EXPECT_TRUE(audio_.CurrentMusic().empty());

  audio_.PlayMusic("Sounds/Music/short", true);
  for (int i = 0; i < 7; ++i) audio_.Update(0.25f);
  EXPECT_TRUE(audio_.IsMusicPlaying());
  // Seven updates make 1.75 s. Three full passes of 0.5 s are taken off, which leaves 0.25 s.
  EXPECT_NEAR(audio_.MusicPosition(), 0.25f, 1e-5f);
  // Wrapping round is not a new start: the two entries are the two PlayMusic calls.
  EXPECT_EQ(audio_.MusicStarts(), (std::vector<std::string>{"Sounds/Music/short", "Sounds/Music/short"}));
}

TEST_F(NullAudioOutputTest, PauseHoldsMusicAndFadeAndDropsEffects) {
  audio_.SetMusicVolume(1);
  audio_.PlayMusic("Sounds/Music/short", false);
  audio_.FadeMusic(0, 1);
  audio_.SetPaused(true);
  audio_.PlayEffect("Sounds/FX/MERGE", 1, 1);
  // Five seconds would finish both the 0.5 s track and the 1 s fade if paused time counted.
  audio_.Update(5);
  EXPECT_TRUE(audio_.EffectPlays().empty());
  EXPECT_FLOAT_EQ(audio_.MusicVolume(), 1.f);
  EXPECT_TRUE(audio_.IsMusicPlaying());
  EXPECT_FLOAT_EQ(audio_.MusicPosition(), 0.f);

  audio_.SetPaused(false);
  audio_.Update(0.25f);
  EXPECT_FLOAT_EQ(audio_.MusicVolume(), 0.75f);
  EXPECT_FLOAT_EQ(audio_.MusicPosition(), 0.25f);
  audio_.PlayEffect("Sounds/FX/MERGE", 1, 1);
  // The effect asked for during the pause was dropped, not queued, so just the later one is
  // recorded.
  EXPECT_EQ(audio_.EffectPlays().size(), 1u);
}

}  // namespace
