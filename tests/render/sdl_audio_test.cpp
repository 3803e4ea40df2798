// SDL2_mixer output on SDL's "dummy" audio driver (no sound card needed): opening the device,
// playing the generated clips on top of one another, a faded music track, pitch by
// resampling, and the silent fallback when no device opens, told in one line of ours.

#include "engine/backend/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip_registry.h"
#include "engine/audio/null_audio_output.h"
#include "engine/core/log.h"

namespace {

using engine::AudioClipRegistry;
using engine::SdlAudioOutput;

// An environment variable set (or, with no value, unset) while it lives. Other tests of this
// binary share the process environment.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(saved_ ? saved_->c_str() : nullptr); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  void Set(const char* value) const {
    if (value) {
      setenv(name_, value, 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

class SdlAudioTest : public ::testing::Test {
 protected:
  SdlAudioTest() { clips_.LoadAll(KORVEX_DEFAULT_ASSET_DIR); }

  std::unique_ptr<SdlAudioOutput> Open() {
    std::string error;
    auto output = SdlAudioOutput::TryOpen(clips_, error);
    EXPECT_NE(output, nullptr) << error;
    return output;
  }

  ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
  engine::LogCapture log_;
  AudioClipRegistry clips_;
};

TEST_F(SdlAudioTest, EffectsOverlapAndEveryGeneratedEffectPlaysWithoutComplaint) {
  ASSERT_GT(clips_.Folder(AudioClipRegistry::kEffectsFolder).size(), 20u) << "the build writes the sounds first";
  auto audio = Open();
  ASSERT_NE(audio, nullptr);
  EXPECT_GT(audio->DeviceRate(), 0);

  // Half-minute music clips as effects: still sounding when counted, however slow the machine.
  audio->PlayEffect("Sounds/Music/music_waves", 0.5f, 1.f);
  audio->PlayEffect("Sounds/Music/music_waves", 0.5f, 1.f);
  audio->PlayEffect("Sounds/Music/music_birds", 0.5f, 1.3f);
  EXPECT_EQ(audio->PlayingChannels(), 3);
  // More plays than channels: the newest take the oldest channels instead of being refused.
  for (int i = 0; i < SdlAudioOutput::kChannels; ++i) audio->PlayEffect("Sounds/Music/music_desert", 0.2f, 1.f);
  EXPECT_EQ(audio->PlayingChannels(), SdlAudioOutput::kChannels);

  for (const auto& name : clips_.Folder(AudioClipRegistry::kEffectsFolder))
    for (float pitch : {0.8f, 1.f, 1.5f})
      audio->PlayEffect(std::string(AudioClipRegistry::kEffectsFolder) + name, 0.6f, pitch);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SdlAudioTest, MusicPlaysFadesAndStops) {
  auto audio = Open();
  ASSERT_NE(audio, nullptr);
  audio->SetMusicVolume(0);
  audio->PlayMusic("Sounds/Music/music_desert", true);
  EXPECT_TRUE(audio->IsMusicPlaying());
  EXPECT_EQ(audio->CurrentMusic(), "Sounds/Music/music_desert");
  audio->FadeMusic(1, 0.5f);
  audio->Update(0.25f);
  EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.5f);
  audio->Update(0.5f);
  EXPECT_FLOAT_EQ(audio->MusicVolume(), 1.f);
  EXPECT_TRUE(audio->IsMusicPlaying());

  audio->PlayMusic("Sounds/Music/music_birds", true);  // a switch replaces the track
  EXPECT_EQ(audio->CurrentMusic(), "Sounds/Music/music_birds");
  audio->SetPaused(true);
  audio->SetPaused(false);
  EXPECT_TRUE(audio->IsMusicPlaying());
  audio->StopMusic();
  EXPECT_FALSE(audio->IsMusicPlaying());
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SdlAudioTest, PitchResamplesToAChunkOfTheMatchingLength) {
  auto audio = Open();
  ASSERT_NE(audio, nullptr);
  for (const char* name : {"Sounds/FX/SPLASH", "Sounds/FX/MERGE", "Sounds/FX/WIN"}) {
    const auto* clip = clips_.Find(name);
    ASSERT_NE(clip, nullptr) << name;
    const long normal = audio->ChunkFrames(name, 1);
    // The device may run at another rate than the file; the mixer converts on load.
    EXPECT_NEAR(static_cast<double>(normal), clip->Length * audio->DeviceRate(), 2.0) << name;
    EXPECT_NEAR(audio->ChunkFrames(name, 2), (normal + 1) / 2, 1) << name;
    EXPECT_NEAR(audio->ChunkFrames(name, 0.5f), 2 * normal, 2) << name;
    EXPECT_NEAR(static_cast<double>(audio->ChunkFrames(name, 1.5f)), normal / 1.5, 1.0) << name;
    // Pitches closer than a cache step share one chunk.
    EXPECT_EQ(audio->ChunkFrames(name, 1.501f), audio->ChunkFrames(name, 1.5f)) << name;
  }
  EXPECT_EQ(audio->ChunkFrames("Sounds/FX/NOT_THERE", 2), 0);
  EXPECT_TRUE(log_.Lines().empty());
}

// A way for the default device not to open.
struct NoDeviceCase {
  const char* Name;
  const char* Driver;
  const char* Device;  // null: the driver's default
};

void PrintTo(const NoDeviceCase& c, std::ostream* out) { *out << c.Name; }

class SdlAudioNoDeviceTest : public SdlAudioTest, public ::testing::WithParamInterface<NoDeviceCase> {};

TEST_P(SdlAudioNoDeviceTest, MeansSilenceAndOneWarningOfOursAndNothingElse) {
  driver_.Set(GetParam().Driver);
  const ScopedEnv device("AUDIODEV", GetParam().Device);
  // The sound library itself may write to standard error, past our log.
  ::testing::internal::CaptureStderr();
  auto audio = engine::OpenAudioOutput(clips_);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(dynamic_cast<SdlAudioOutput*>(audio.get()), nullptr);
  auto* silent = dynamic_cast<engine::NullAudioOutput*>(audio.get());
  ASSERT_NE(silent, nullptr);
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_EQ(log_.Lines()[0].Level, engine::LogLevel::Warning);
  EXPECT_EQ(log_.Count("no audio device"), 1u);

  // The game goes on asking for sounds; they are only remembered.
  audio->PlayEffect("Sounds/FX/MERGE", 1, 1);
  audio->PlayMusic("Sounds/Music/music_waves", true);
  EXPECT_EQ(silent->EffectPlays().size(), 1u);
  EXPECT_TRUE(audio->IsMusicPlaying());
  EXPECT_EQ(log_.Lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SdlAudioNoDeviceTest,
    ::testing::Values(NoDeviceCase{"UnknownDriver", "no_such_driver", nullptr},
                      // ALSA's own complaints about a missing device are what a machine without
                      // a sound card shows too.
                      NoDeviceCase{"AlsaWithoutTheDevice", "alsa", "korvex_no_such_device"}),
    [](const ::testing::TestParamInfo<NoDeviceCase>& c) { return std::string(c.param.Name); });

}  // namespace
