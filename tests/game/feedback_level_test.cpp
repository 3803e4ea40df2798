// The sound and haptics of the real first level, played to its end by the bot through the
// pointer, as the recording outputs hear and feel them: every effect keeps to its throttle
// (one per effect per frame, splashes at most ten a second however many units leave), the
// music follows the sound setting, and nothing sounds or vibrates while its setting is off,
// whether it was off from the start or switched off in the middle of the level.

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip_registry.h"
#include "engine/audio/null_audio_output.h"
#include "engine/runtime/scene_api.h"
#include "engine/runtime/time.h"
#include "game/audio/audio_manager.h"
#include "game/board/cube_spawner.h"
#include "game/devtools/bot_player.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/quick_start.h"
#include "game/persistence/storage.h"
#include "game/scenes/game_scenes.h"
#include "game/util/game_settings.h"
#include "tests/game/game_services_fixture.h"
#include "tests/game/main_scene_fixture.h"

namespace {

constexpr const char* kSplash = "Sounds/FX/SPLASH";
constexpr const char* kWaves = "Sounds/Music/music_waves";
// Longer than the bot needs for the first level.
constexpr double kLevelLimit = 90.0;

struct HeardEffect {
  std::string Clip;
  float Volume;
  float Pitch;
  int64_t Frame;
  double At;
};

struct LevelCase {
  const char* Name;
  bool SoundAtStart = true;
  bool VibrationAtStart = true;
  // Switched off, as the settings dialog does, this many seconds into the level.
  std::optional<double> SoundOffAt = std::nullopt;
  std::optional<double> VibrationOffAt = std::nullopt;
  engine::PlatformKind Platform = engine::PlatformKind::Desktop;
};
void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.Name; }

class FeedbackLevelTest : public test::GameServicesTest, public ::testing::WithParamInterface<LevelCase> {
 protected:
  FeedbackLevelTest() {
    engine::AudioClipRegistry clips;
    clips.LoadAll(KORVEX_DEFAULT_ASSET_DIR);
    auto output = std::make_unique<engine::NullAudioOutput>(std::move(clips));
    audio = output.get();
    runtime.SetAudio(std::move(output));
    game::RegisterGameScenes(runtime);
  }

  // Plays the level to its end, noting every effect with its moment and switching settings
  // off when the case says; afterwards soundOffFrame / vibrationOffFrame say when.
  void PlayLevel(const LevelCase& c) {
    game::Storage::SoundEnabled.Set(c.SoundAtStart);
    game::Storage::VibrationEnabled.Set(c.VibrationAtStart);
    runtime.GetInput().SetPlatform(c.Platform);
    ASSERT_TRUE(runtime.GetScenes().LoadSceneNow(game::kMainSceneName, runtime.GetWorld()));
    engine::NewObject("QuickStart").AddComponent<game::QuickStart>();
    engine::NewObject("BotPlayer").AddComponent<game::BotPlayer>().Seed(3);
    const double start = engine::Time::GameTime();
    if (!c.SoundAtStart) soundOffFrame = 0;
    if (!c.VibrationAtStart) vibrationOffFrame = 0;
    size_t seen = 0;
    double endedAt = -1;
    while (engine::Time::GameTime() - start < kLevelLimit && (endedAt < 0 || engine::Time::GameTime() < endedAt + 1)) {
      const double now = engine::Time::GameTime() - start;
      if (c.SoundOffAt && !soundOffFrame && now >= *c.SoundOffAt) SwitchSoundOff();
      if (c.VibrationOffAt && !vibrationOffFrame && now >= *c.VibrationOffAt) SwitchVibrationOff();
      runtime.RunFrames(1);
      const std::vector<engine::EffectPlay>& plays = audio->EffectPlays();
      for (; seen < plays.size(); ++seen)
        heard.push_back({plays[seen].Clip, plays[seen].Volume, plays[seen].Pitch, engine::Time::FrameCount(),
                         engine::Time::GameTime()});
      if (endedAt < 0 && game::GMgr::Instance()->LevelEnded) endedAt = engine::Time::GameTime();
      if (audio->IsMusicPlaying()) loudestMusic = std::max(loudestMusic, audio->MusicVolume());
    }
    ASSERT_GE(endedAt, 0) << "the bot finished the level";
  }

  void SwitchSoundOff() {
    soundOffFrame = engine::Time::FrameCount();
    game::Storage::SoundEnabled.Set(false);
    game::GameSettings::Instance()->SoundEnabled = false;
    game::AudioManager::Instance()->StopMusic(true);
  }
  void SwitchVibrationOff() {
    vibrationOffFrame = engine::Time::FrameCount();
    game::Storage::VibrationEnabled.Set(false);
    game::GameSettings::Instance()->VibrationEnabled = false;
  }

  // Effects heard while sound was on, and after it went off.
  std::vector<HeardEffect> HeardWhileOn() const {
    std::vector<HeardEffect> on;
    for (const HeardEffect& e : heard)
      if (!soundOffFrame || e.Frame <= *soundOffFrame) on.push_back(e);
    return on;
  }
  size_t HeardAfterOff() const { return heard.size() - HeardWhileOn().size(); }

  // Transients of the intensities only this channel plays, while vibration was on.
  std::vector<double> ChannelTransients(const std::set<std::string>& intensities) const {
    std::vector<double> times;
    for (const engine::RecordedCall& call : haptics->Calls().Named("PlayTransient"))
      if (intensities.count(call.Args[0]) && call.Args[0] == call.Args[1]) times.push_back(call.GameTime);
    return times;
  }

  engine::NullAudioOutput* audio = nullptr;
  std::vector<HeardEffect> heard;
  std::optional<int64_t> soundOffFrame;
  std::optional<int64_t> vibrationOffFrame;
  float loudestMusic = 0;
};

TEST_P(FeedbackLevelTest, EffectsKeepTheirThrottlesAndTheSettingsSilenceThem) {
  const LevelCase& c = GetParam();
  PlayLevel(c);
  if (HasFatalFailure()) return;

  // [SECTION] effects
  const std::vector<HeardEffect> on = HeardWhileOn();
  EXPECT_EQ(HeardAfterOff(), 0u) << "nothing sounds once sound is off";
  std::map<std::string, int> kinds;
  std::set<std::pair<std::string, int64_t>> perFrame;
  std::vector<double> splashes;
  for (const HeardEffect& e : on) {
    ++kinds[e.Clip];
    EXPECT_TRUE(perFrame.insert({e.Clip, e.Frame}).second) << e.Clip << " twice in frame " << e.Frame;
    if (e.Clip == kSplash) {
      splashes.push_back(e.At);
      EXPECT_FLOAT_EQ(e.Volume, 0.6f);
      const float step = (e.Pitch - 1.0f) / 0.1f;
      EXPECT_NEAR(step, std::round(step), 1e-3) << "pitch " << e.Pitch;
      EXPECT_GE(e.Pitch, 0.8f - 1e-4f);
      EXPECT_LE(e.Pitch, 1.5f + 1e-4f);
    } else {
      EXPECT_FLOAT_EQ(e.Volume, 1.0f) << e.Clip;
      EXPECT_FLOAT_EQ(e.Pitch, 1.0f) << e.Clip;
    }
  }
  // The first level has no enemy units and no merge obstacles: every splash is a unit's.
  for (size_t i = 1; i < splashes.size(); ++i) EXPECT_GT(splashes[i] - splashes[i - 1], 0.1) << "splash " << i;
  for (size_t i = 10; i < splashes.size(); ++i) EXPECT_GE(splashes[i] - splashes[i - 10], 1.0) << "eleven in a second";
  if (c.SoundAtStart) {
    // The level gave the throttles something to hold back: hundreds of units left it.
    EXPECT_GE(kinds[kSplash], 10);
    EXPECT_GE(kinds["Sounds/FX/BLOCK_DESTROY"], 1);
    EXPECT_GE(kinds["Sounds/FX/MERGE"], 1);
  } else {
    EXPECT_TRUE(heard.empty());
  }

  // [SECTION] music
  if (c.SoundAtStart) {
    EXPECT_EQ(audio->MusicStarts(), (std::vector<std::string>{kWaves}));
    EXPECT_FLOAT_EQ(loudestMusic, 1.0f);
  } else {
    EXPECT_TRUE(audio->MusicStarts().empty());
  }
  if (soundOffFrame) {
    EXPECT_FALSE(audio->IsMusicPlaying()) << "switched off, the music stopped";
  }

  // [SECTION] haptics
  for (const engine::RecordedCall& call : haptics->Calls().All())
    EXPECT_TRUE(!vibrationOffFrame || call.Frame <= *vibrationOffFrame) << call.Name << " at frame " << call.Frame;
  const std::vector<double> cube = ChannelTransients({"0.4"});
  const std::vector<double> unit = ChannelTransients({"0.25", "0.8"});
  for (size_t i = 1; i < cube.size(); ++i) EXPECT_GT(cube[i] - cube[i - 1], 0.15 - 1e-4) << "cube haptic " << i;
  for (size_t i = 1; i < unit.size(); ++i) EXPECT_GT(unit[i] - unit[i - 1], 0.1 - 1e-4) << "unit haptic " << i;
  if (c.Platform == engine::PlatformKind::Android || !c.VibrationAtStart) {
    EXPECT_TRUE(haptics->Calls().All().empty()) << "the level plays transient haptics only";
  } else {
    EXPECT_GE(cube.size(), 3u);
    EXPECT_GE(unit.size(), 10u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FeedbackLevelTest,
    ::testing::Values(LevelCase{.Name = "EverythingOn"},
                      LevelCase{.Name = "SoundOffFromTheStart", .SoundAtStart = false},
                      LevelCase{.Name = "SoundSwitchedOffMidLevel", .SoundOffAt = 25.0},
                      LevelCase{.Name = "VibrationOffFromTheStart", .VibrationAtStart = false},
                      LevelCase{.Name = "VibrationSwitchedOffMidLevel", .VibrationOffAt = 25.0},
                      LevelCase{.Name = "OnAPhone", .Platform = engine::PlatformKind::Android}),
    [](const ::testing::TestParamInfo<LevelCase>& param) { return std::string(param.param.Name); });

// [SECTION] the offer's haptics, on the real board

class OfferHapticsTest : public test::MainSceneTest {};

TEST_F(OfferHapticsTest, AnOfferTapsTheCubeChannelLightlyAndABonusOfferFully) {
  PlayBoard({"....", "....", "....", "....", "....", "...."}, 4);
  EXPECT_EQ(haptics->Calls().Last("PlayTransient")->Args, (std::vector<std::string>{"0.4", "0.4"}));
  haptics->Calls().Clear();
  Spawner().ForceBonusCube();
  ASSERT_TRUE(Spawner().IsBonusActivated());
  Spawner().SpawnCube();
  EXPECT_EQ(haptics->Calls().Names(), (std::vector<std::string>{"PlayTransient"}));
  EXPECT_EQ(haptics->Calls().Last("PlayTransient")->Args, (std::vector<std::string>{"1", "1"}));
}

TEST_F(OfferHapticsTest, APlayerCubeBrokenOnTheBoardTapsTheCubeChannel) {
  PlayBoard({"....", "....", "....", "....", "....", "...."}, 4);
  game::PlayerCube& cube = PutCube(1, 2, 3);
  runtime.RunFor(0.5);
  haptics->Calls().Clear();
  cube.DestroyCube(false);
  EXPECT_TRUE(haptics->Calls().All().empty()) << "a cube leaving quietly";
  game::PlayerCube& broken = PutCube(2, 2, 3);
  broken.DestroyCube(true);
  EXPECT_EQ(haptics->Calls().Names(), (std::vector<std::string>{"PlayTransient"}));
  EXPECT_EQ(haptics->Calls().Last("PlayTransient")->Args, (std::vector<std::string>{"1", "1"}));
}

}  // namespace
