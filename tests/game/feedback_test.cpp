// Sound effects and throttled haptics as the turn asks for them: which requests of a frame
// play and which are held back, the settings that silence them, and the haptic channels.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/null_audio_output.h"
#include "engine/runtime/scene_api.h"
#include "engine/input/input.h"
#include "engine/runtime/prefs.h"
#include "engine/runtime/time.h"
#include "game/audio/audio_manager.h"
#include "game/audio/vibration_mgr.h"
#include "game/util/game_settings.h"
#include "tests/game/game_services_fixture.h"

namespace {

using game::AudioManager;
using game::FxPlayMode;
using game::FxType;
using game::VibrationMgr;
using game::VibrationThrottleType;

class FeedbackTest : public test::GameServicesTest {
 protected:
  FeedbackTest() {
    engine::AudioClipRegistry clips;
    clips.Add({"Sounds/FX/SPLASH", {}, 0.3f});
    clips.Add({"Sounds/FX/MERGE", {}, 0.5f});
    auto output = std::make_unique<engine::NullAudioOutput>(std::move(clips));
    audio = output.get();
    runtime.SetAudio(std::move(output));
    settings = &engine::NewObject("GameSettings").AddComponent<game::GameSettings>();
    manager = &engine::NewObject("AudioManager").AddComponent<AudioManager>();
    runtime.RunFrames(1);
  }

  std::vector<std::string> PlayedClips() const {
    std::vector<std::string> clips;
    for (const engine::EffectPlay& play : audio->EffectPlays()) clips.push_back(play.Clip);
    return clips;
  }
  size_t Transients() const { return haptics->Calls().Count("PlayTransient"); }

  engine::NullAudioOutput* audio = nullptr;
  game::GameSettings* settings = nullptr;
  AudioManager* manager = nullptr;
};

TEST_F(FeedbackTest, FrameModePlaysOneRequestPerEffectPerFrameAtTheFramesEnd) {
  manager->Play(FxType::SPLASH, FxPlayMode::FRAME, 0.6f, 1.2f);
  manager->Play(FxType::SPLASH, FxPlayMode::FRAME, 1.0f, 0.8f);
  manager->Play(FxType::MERGE, FxPlayMode::FRAME, 1.0f, 1.0f);
  EXPECT_TRUE(audio->EffectPlays().empty()) << "nothing sounds before the frame ends";
  runtime.RunFrames(1);
  ASSERT_EQ(PlayedClips(), (std::vector<std::string>{"Sounds/FX/SPLASH", "Sounds/FX/MERGE"}));
  EXPECT_EQ(audio->EffectPlays()[0], (engine::EffectPlay{"Sounds/FX/SPLASH", 0.6f, 1.2f}));
  manager->Play(FxType::SPLASH, FxPlayMode::FRAME, 0.6f, 1.0f);
  runtime.RunFrames(1);
  EXPECT_EQ(PlayedClips().size(), 3u) << "the next frame plays it again";
}

TEST_F(FeedbackTest, SingleModeWaitsForTheClipToEnd) {
  runtime.RunFor(1.0);
  manager->Play(FxType::MERGE, FxPlayMode::SINGLE, 1.0f, 1.0f);
  runtime.RunFor(0.45);  // younger than the 0.5 s clip
  manager->Play(FxType::MERGE, FxPlayMode::SINGLE, 1.0f, 1.0f);
  runtime.RunFor(0.1);
  manager->Play(FxType::MERGE, FxPlayMode::SINGLE, 1.0f, 1.0f);
  runtime.RunFrames(1);
  EXPECT_EQ(PlayedClips().size(), 2u);
}

TEST_F(FeedbackTest, SettingsAndMissingClipsSilenceEffects) {
  settings->SoundEnabled = false;
  manager->Play(FxType::SPLASH, FxPlayMode::FRAME, 1.0f, 1.0f);
  settings->SoundEnabled = true;
  manager->Play(FxType::NONE, FxPlayMode::FRAME, 1.0f, 1.0f);
  manager->Play(FxType::BoxDestroy, FxPlayMode::FRAME, 1.0f, 1.0f);
  runtime.RunFrames(1);
  EXPECT_TRUE(audio->EffectPlays().empty());
  EXPECT_TRUE(log.Contains("Requested clip not found: BoxDestroy"));

  // The manager's own switch is read from the store when it is made.
  engine::Prefs::SetInt(AudioManager::SOUND_ENABLED_KEY, 0);
  runtime.GetWorld().Destroy(manager->GetGameObject());
  runtime.RunFrames(1);
  AudioManager& muted = engine::NewObject("AudioManager").AddComponent<AudioManager>();
  muted.Play(FxType::SPLASH, FxPlayMode::FRAME, 1.0f, 1.0f);
  runtime.RunFrames(1);
  EXPECT_TRUE(audio->EffectPlays().empty());
}

TEST_F(FeedbackTest, AThrottledChannelFiresOncePerItsDuration) {
  runtime.RunFor(1.0);
  VibrationMgr::VibrateThrottle(VibrationThrottleType::CubeAction, 0.4f);
  EXPECT_EQ(Transients(), 1u);
  EXPECT_EQ(haptics->Calls().Last("PlayTransient")->Args, (std::vector<std::string>{"0.4", "0.4"}));
  runtime.RunFor(0.1);
  VibrationMgr::VibrateThrottle(VibrationThrottleType::CubeAction, 1.0f);  // dropped: 0.1 < 0.15
  VibrationMgr::VibrateThrottle(VibrationThrottleType::UnitAction, 1.0f);  // its own channel
  EXPECT_EQ(Transients(), 2u);
  // The drop did not move the channel: 0.16 s after the first call it fires.
  runtime.RunFor(0.0667);
  VibrationMgr::VibrateThrottle(VibrationThrottleType::CubeAction, 1.0f);
  EXPECT_EQ(Transients(), 3u);
}

TEST_F(FeedbackTest, AChannelMovesOnWhileVibrationIsOffAndNeverOnAndroid) {
  runtime.RunFor(1.0);
  settings->VibrationEnabled = false;
  VibrationMgr::VibrateThrottle(VibrationThrottleType::UnitAction, 1.0f);
  settings->VibrationEnabled = true;
  VibrationMgr::VibrateThrottle(VibrationThrottleType::UnitAction, 1.0f);
  EXPECT_EQ(Transients(), 0u) << "the silent call still took the channel";
  runtime.RunFor(0.2);
  runtime.GetInput().SetPlatform(engine::PlatformKind::Android);
  VibrationMgr::VibrateThrottle(VibrationThrottleType::UnitAction, 1.0f);
  VibrationMgr::VibrateTransient(1.0f, 1.0f);
  EXPECT_EQ(Transients(), 0u);
}

TEST_F(FeedbackTest, NoChannelFiresInTheFirstMomentsOfTheClock) {
  // The fixture's clock stands at one frame; a channel first opens at its duration, 0.1 s.
  runtime.RunFor(0.07);
  VibrationMgr::VibrateThrottle(VibrationThrottleType::UnitAction, 1.0f);
  EXPECT_EQ(Transients(), 0u);
  runtime.RunFor(0.03);
  VibrationMgr::VibrateThrottle(VibrationThrottleType::UnitAction, 1.0f);
  EXPECT_EQ(Transients(), 1u);
}

}  // namespace
