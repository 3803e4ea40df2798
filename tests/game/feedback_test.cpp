// Sound effects, music and haptics as the game asks for them: which requests of a frame play
// and which are held back, the music's tracks and fades, the settings that silence them, the
// haptic channels, presets, repeated presets and continuous haptics.

#include <memory>
#include <optional>
#include <ostream>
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
#include "game/persistence/storage.h"
#include "game/util/game_settings.h"
#include "tests/game/game_services_fixture.h"

namespace {

using game::AudioManager;
using game::FxPlayMode;
using game::FxType;
using game::VibrationMgr;
using game::VibrationThrottleType;
using game::VibrationType;

// Drives the audio manager and the vibration functions through a runtime stepped by hand, then
// reads what they did from a null audio output and recording haptics. An effect request reaches
// the output only when a frame runs, so effect tests request, run a frame and then check; haptic
// calls are recorded at once. The game clock decides which requests are too young and is moved by
// the tests themselves, while music fades follow real time. Settings objects and stored
// preferences are changed mid-test to show when each is read. The recordings pile up over a whole
// test, so counts are totals and not per frame.
constexpr const char* kWaves = "Sounds/Music/music_waves";
constexpr const char* kBirds = "Sounds/Music/music_birds";
constexpr const char* kDesert = "Sounds/Music/music_desert";

// The base fixture resets the vibration throttles before and after each test, so a channel taken
// in one test cannot hold back a call in the next.
class FeedbackTest : public test::GameServicesTest {
 protected:
  FeedbackTest() {
    engine::AudioClipRegistry clips;
    // These two are the only effects with a clip. Their lengths matter: SINGLE mode measures a
    // request's age against them. BoxDestroy is left out, and the missing-clip test relies on
    // that.
    clips.Add({"Sounds/FX/SPLASH", {}, 0.3f});
    clips.Add({"Sounds/FX/MERGE", {}, 0.5f});
    for (const char* track : {kWaves, kBirds, kDesert}) clips.Add({track, {}, 30.0f});
    auto output = std::make_unique<engine::NullAudioOutput>(std::move(clips));
    // The raw pointer has to be taken before the move on the next line empties `output`. The
    // runtime owns the audio output from then on, and `audio` just observes it.
    audio = output.get();
    runtime.SetAudio(std::move(output));
    settings = &engine::NewObject("GameSettings").AddComponent<game::GameSettings>();
    manager = &engine::NewObject("AudioManager").AddComponent<AudioManager>();
    // Leaves the game clock one frame on, not at zero, which the tests of the clock's first
    // moments count on.
    runtime.RunFrames(1);
  }

  // Returns the clip names in the order they played since the fixture was made; nothing is cleared
  // between frames.
  std::vector<std::string> PlayedClips() const {
    std::vector<std::string> clips;
    for (const engine::EffectPlay& play : audio->EffectPlays()) clips.push_back(play.Clip);
    return clips;
  }
  size_t Transients() const { return haptics->Calls().Count("PlayTransient"); }
  // Runs until the game clock reads `seconds` (or just past it).
  void RunUntilClock(double seconds) {
    // Takes an absolute clock reading, unlike RunFor, which adds to the current one. The 1e-4
    // keeps rounding in the summed frame times from costing one more frame.
    runtime.RunUntil([seconds] { return engine::Time::GameTime() >= seconds - 1e-4; }, seconds + 1.0);
  }

  engine::NullAudioOutput* audio = nullptr;
  game::GameSettings* settings = nullptr;
  // Not owned. Once a test destroys the manager's object this pointer must not be used, so those
  // tests go on with a reference to the new manager.
  AudioManager* manager = nullptr;
};

TEST_F(FeedbackTest, FrameModePlaysOneRequestPerEffectPerFrameAtTheFramesEnd) {
  manager->Play(FxType::SPLASH, FxPlayMode::FRAME, 0.6f, 1.2f);
  // The first request of a frame wins: this one is dropped whole, so the single SPLASH play
  // carries 0.6 and 1.2 and nothing of 1.0 and 0.8.
  manager->Play(FxType::SPLASH, FxPlayMode::FRAME, 1.0f, 0.8f);
  manager->Play(FxType::MERGE, FxPlayMode::FRAME, 1.0f, 1.0f);
  EXPECT_TRUE(audio->EffectPlays().empty()) << "nothing sounds before the frame ends";
  runtime.RunFrames(1);
  ASSERT_EQ(PlayedClips(), (std::vector<std::string>{"Sounds/FX/SPLASH", "Sounds/FX/MERGE"}));
  EXPECT_EQ(audio->EffectPlays()[0], (engine::EffectPlay{"Sounds/FX/SPLASH", 0.6f, 1.2f}));
  manager->Play(FxType::SPLASH, FxPlayMode::FRAME, 0.6f, 1.0f);
  runtime.RunFrames(1);
  // Two plays from the first frame plus one from this frame make 3.
  EXPECT_EQ(PlayedClips().size(), 3u) << "the next frame plays it again";
}

TEST_F(FeedbackTest, SingleModeWaitsForTheClipToEnd) {
  // Moves the clock past MERGE's 0.5 s, since a SINGLE request made earlier than that is dropped
  // even when it is the first.
  runtime.RunFor(1.0);
  manager->Play(FxType::MERGE, FxPlayMode::SINGLE, 1.0f, 1.0f);
  runtime.RunFor(0.45);  // younger than the 0.5 s clip
  manager->Play(FxType::MERGE, FxPlayMode::SINGLE, 1.0f, 1.0f);
  runtime.RunFor(0.1);
  // The accepted request is now 0.45 + 0.1 = 0.55 s old, so this one plays. Had the dropped
  // request restarted the wait, the age would be 0.1 s and the total would stay at 1.
  manager->Play(FxType::MERGE, FxPlayMode::SINGLE, 1.0f, 1.0f);
  runtime.RunFrames(1);
  EXPECT_EQ(PlayedClips().size(), 2u);
}

TEST_F(FeedbackTest, SettingsAndMissingClipsSilenceEffects) {
  settings->SoundEnabled = false;
  // The setting counts at the moment of the request: it is on again before the frame ends, yet
  // this effect stays silent.
  manager->Play(FxType::SPLASH, FxPlayMode::FRAME, 1.0f, 1.0f);
  settings->SoundEnabled = true;
  manager->Play(FxType::NONE, FxPlayMode::FRAME, 1.0f, 1.0f);
  // An effect without a clip is skipped and logged by name, so a missing sound does not stop the
  // game.
  manager->Play(FxType::BoxDestroy, FxPlayMode::FRAME, 1.0f, 1.0f);
  runtime.RunFrames(1);
  EXPECT_TRUE(audio->EffectPlays().empty());
  EXPECT_TRUE(log.Contains("Requested clip not found: BoxDestroy"));

  // The manager's own switch is read from the store when it is made.
  engine::Prefs::SetInt(AudioManager::SOUND_ENABLED_KEY, 0);
  runtime.GetWorld().Destroy(manager->GetGameObject());
  runtime.RunFrames(1);
  // The settings object has sound on here, so the silence can come only from the stored 0 this
  // manager read when it was made.
  AudioManager& muted = engine::NewObject("AudioManager").AddComponent<AudioManager>();
  muted.Play(FxType::SPLASH, FxPlayMode::FRAME, 1.0f, 1.0f);
  runtime.RunFrames(1);
  EXPECT_TRUE(audio->EffectPlays().empty());
}

TEST_F(FeedbackTest, AThrottledChannelFiresOncePerItsDuration) {
  runtime.RunFor(1.0);
  VibrationMgr::VibrateThrottle(VibrationThrottleType::CubeAction, 0.4f);
  EXPECT_EQ(Transients(), 1u);
  // The one strength passed to VibrateThrottle is handed on as both arguments of the transient.
  EXPECT_EQ(haptics->Calls().Last("PlayTransient")->Args, (std::vector<std::string>{"0.4", "0.4"}));
  runtime.RunFor(0.1);
  VibrationMgr::VibrateThrottle(VibrationThrottleType::CubeAction, 1.0f);  // dropped: 0.1 < 0.15
  VibrationMgr::VibrateThrottle(VibrationThrottleType::UnitAction, 1.0f);  // its own channel
  EXPECT_EQ(Transients(), 2u);
  // The drop did not move the channel: 0.16 s after the first call it fires.
  runtime.RunFor(0.0667);
  // 0.1 + 0.0667 s is about 0.167 s since the call that fired, over the 0.15 s limit, but just
  // 0.067 s since the dropped one. It fires because a dropped call leaves the channel's time
  // alone.
  VibrationMgr::VibrateThrottle(VibrationThrottleType::CubeAction, 1.0f);
  EXPECT_EQ(Transients(), 3u);
}

TEST_F(FeedbackTest, AChannelMovesOnWhileVibrationIsOffAndNeverOnAndroid) {
  runtime.RunFor(1.0);
  settings->VibrationEnabled = false;
  VibrationMgr::VibrateThrottle(VibrationThrottleType::UnitAction, 1.0f);
  settings->VibrationEnabled = true;
  // The clock has not moved since the silent call, so the channel's age is 0 and this call is
  // dropped although vibration is on again.
  VibrationMgr::VibrateThrottle(VibrationThrottleType::UnitAction, 1.0f);
  EXPECT_EQ(Transients(), 0u) << "the silent call still took the channel";
  // Longer than the channel's 0.1 s, so the throttle cannot be what silences the Android call
  // below.
  runtime.RunFor(0.2);
  runtime.GetInput().SetPlatform(engine::PlatformKind::Android);
  VibrationMgr::VibrateThrottle(VibrationThrottleType::UnitAction, 1.0f);
  // The unthrottled transient is silent on Android as well, so the platform rule is not part of
  // the throttle. Presets differ: they do play there.
  VibrationMgr::VibrateTransient(1.0f, 1.0f);
  EXPECT_EQ(Transients(), 0u);
}

TEST_F(FeedbackTest, NoChannelFiresInTheFirstMomentsOfTheClock) {
  // The fixture's clock stands at one frame; a channel first opens at its duration, 0.1 s.
  runtime.RunFor(0.07);
  // The clock reads about 0.09 s, one frame plus 0.07 s. That is under 0.1 s, so the channel is
  // still closed although nothing has used it.
  VibrationMgr::VibrateThrottle(VibrationThrottleType::UnitAction, 1.0f);
  EXPECT_EQ(Transients(), 0u);
  runtime.RunFor(0.03);
  VibrationMgr::VibrateThrottle(VibrationThrottleType::UnitAction, 1.0f);
  EXPECT_EQ(Transients(), 1u);
}

// [SECTION] SINGLE: no overlap with itself, from the first accepted request of either mode

struct SingleCase {
  const char* Name;
  double FirstAt;  // game clock of the first request
  // A FRAME play also marks the effect's time, so it holds back a later SINGLE request; the
  // reverse order is not tried here.
  FxPlayMode FirstMode;
  std::optional<double> SecondAfter;  // a SINGLE request this long after the first
  size_t Plays;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in a failure
// message in place of the struct's raw bytes.
void PrintTo(const SingleCase& c, std::ostream* out) { *out << c.Name; }

// WithParamInterface adds the parameter to a fixture that already has a base; TestWithParam would
// bring in a second ::testing::Test.
class SingleModeTest : public FeedbackTest, public ::testing::WithParamInterface<SingleCase> {};

TEST_P(SingleModeTest, IsDroppedWhileTheLastAcceptedRequestIsYoungerThanTheClip) {
  const SingleCase& c = GetParam();
  RunUntilClock(c.FirstAt);
  manager->Play(FxType::MERGE, c.FirstMode, 1.0f, 1.0f);
  if (c.SecondAfter) {
    runtime.RunFor(*c.SecondAfter);
    manager->Play(FxType::MERGE, FxPlayMode::SINGLE, 1.0f, 1.0f);
  }
  // The last request is still waiting for the end of its frame, so the count would come out too
  // low without this.
  runtime.RunFrames(1);
  EXPECT_EQ(PlayedClips().size(), c.Plays);
}

// MERGE's clip lasts 0.5 s; the time flags start at 0, as if the effect had played then.
INSTANTIATE_TEST_SUITE_P(
    Requests, SingleModeTest,
    ::testing::Values(SingleCase{"InsideTheClocksFirstClipLength", 0.45, FxPlayMode::SINGLE, std::nullopt, 0},
                      SingleCase{"AfterTheClocksFirstClipLength", 0.55, FxPlayMode::SINGLE, std::nullopt, 1},
                      SingleCase{"SecondYoungerThanTheClip", 1.0, FxPlayMode::SINGLE, 0.45, 1},
                      SingleCase{"SecondOlderThanTheClip", 1.0, FxPlayMode::SINGLE, 0.55, 2},
                      SingleCase{"SecondYoungerThanAFrameModePlay", 1.0, FxPlayMode::FRAME, 0.45, 1},
                      SingleCase{"SecondOlderThanAFrameModePlay", 1.0, FxPlayMode::FRAME, 0.55, 2}),
    [](const ::testing::TestParamInfo<SingleCase>& param) { return std::string(param.param.Name); });

// [SECTION] music

struct TrackCase {
  const char* Name;
  bool BonusLevel;
  int32_t BackgroundIndex;
  const char* Track;
};
void PrintTo(const TrackCase& c, std::ostream* out) { *out << c.Name; }

class MusicTrackTest : public FeedbackTest, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(MusicTrackTest, FollowsTheSceneryExceptOnBonusLevels) {
  // Asks for the choice of track directly; no music is started.
  const engine::AudioClip* track = manager->MusicFor(GetParam().BonusLevel, GetParam().BackgroundIndex);
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->Name, GetParam().Track);
}

// Themes 0 and 3 share the waves, 2 and 4 the desert, and 1 has the birds. The bonus cases use
// themes 0 and 2 because their own tracks are not the birds; on theme 1 the override would not
// show.
INSTANTIATE_TEST_SUITE_P(Levels, MusicTrackTest,
                         ::testing::Values(TrackCase{"Theme0", false, 0, kWaves}, TrackCase{"Theme1", false, 1, kBirds},
                                           TrackCase{"Theme2", false, 2, kDesert}, TrackCase{"Theme3", false, 3, kWaves},
                                           TrackCase{"Theme4", false, 4, kDesert},
                                           TrackCase{"BonusOnTheme0", true, 0, kBirds},
                                           TrackCase{"BonusOnTheme2", true, 2, kBirds}),
                         [](const ::testing::TestParamInfo<TrackCase>& param) { return std::string(param.param.Name); });

TEST_F(FeedbackTest, TheLevelAfterABonusLevelPicksItsTrackByTheSceneryAgain) {
  // Until the scenery exists every level stands in the first theme: the waves.
  for (int32_t level : {3, 4, 5}) {
    // PlayMusic works out the level from this stored total when called, so it has to be set first.
    // Level 4 is the bonus level of the three, and level 5 shows that its track does not stick.
    game::Storage::LevelTotal.Set(level);
    manager->PlayMusic(false);
    runtime.RunFrames(1);
  }
  EXPECT_EQ(audio->MusicStarts(), (std::vector<std::string>{kWaves, kBirds, kWaves}));
  EXPECT_TRUE(audio->MusicLooping());
}

struct FadeCase {
  const char* Name;
  bool Stop;  // StopMusic after the music has faded in, else PlayMusic
  // Picks a shorter fade, not a jump: 0.2 s in both directions, against 1 s for starting and 0.3 s
  // for stopping.
  bool Immediate;
  int Frames;  // of the fade, at 60 a second
};
void PrintTo(const FadeCase& c, std::ostream* out) { *out << c.Name; }

class MusicFadeTest : public FeedbackTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(MusicFadeTest, RampsTheVolumeOverItsTimeThenStopsAFadedOutTrack) {
  const FadeCase& c = GetParam();
  manager->PlayMusic(c.Stop ? false : c.Immediate);
  if (c.Stop) {
    // The start in a stop case uses the one-second fade, so 1.1 s brings the volume to full before
    // the fade-out begins.
    runtime.RunFor(1.1);
    ASSERT_FLOAT_EQ(audio->MusicVolume(), 1.0f);
    manager->StopMusic(c.Immediate);
  } else {
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.0f) << "a track starts from silence";
    EXPECT_TRUE(audio->IsMusicPlaying());
  }
  const float end = c.Stop ? 0.0f : 1.0f;
  // Together with the 3 frames below this brackets the end of the fade. For 12 frames the volume
  // is checked after 10, when it must be partway, and after 13, when it must have arrived.
  runtime.RunFrames(c.Frames - 2);
  EXPECT_GT(audio->MusicVolume(), 0.0f);
  EXPECT_LT(audio->MusicVolume(), 1.0f) << "still fading two frames before its end";
  EXPECT_TRUE(audio->IsMusicPlaying());
  runtime.RunFrames(3);
  EXPECT_FLOAT_EQ(audio->MusicVolume(), end);
  // A finished fade-out also stops the player; reaching volume 0 alone would leave the track
  // running unheard.
  EXPECT_EQ(audio->IsMusicPlaying(), !c.Stop);
  EXPECT_EQ(audio->MusicStarts().size(), 1u);
}

// Frames are the fade's seconds times 60: 1 s is 60, 0.2 s is 12 and 0.3 s is 18.
INSTANTIATE_TEST_SUITE_P(Fades, MusicFadeTest,
                         ::testing::Values(FadeCase{"PlayOverASecond", false, false, 60},
                                           FadeCase{"PlayImmediatelyOverAFifth", false, true, 12},
                                           FadeCase{"StopOverThreeTenths", true, false, 18},
                                           FadeCase{"StopImmediatelyOverAFifth", true, true, 12}),
                         [](const ::testing::TestParamInfo<FadeCase>& param) { return std::string(param.param.Name); });

TEST_F(FeedbackTest, PlayMusicDuringAFadeOutStopsTheFadeAndStartsAgainFromSilence) {
  manager->PlayMusic(false);
  runtime.RunFor(1.1);
  manager->StopMusic(false);
  runtime.RunFrames(9);  // half of the 0.3 s fade-out
  ASSERT_GT(audio->MusicVolume(), 0.0f);
  // Starts the track anew from 0 and does not climb from the half-faded volume. The old fade must
  // be cancelled too, or its end about 0.15 s later would stop the new music.
  manager->PlayMusic(false);
  EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.0f);
  runtime.RunFor(0.5);  // long past the end the fade-out would have had
  EXPECT_TRUE(audio->IsMusicPlaying()) << "the stopped fade-out never stops the new track";
  EXPECT_GT(audio->MusicVolume(), 0.0f);
  // 0.5 + 0.6 = 1.1 s since the second start, just past its one-second fade.
  runtime.RunFor(0.6);
  EXPECT_FLOAT_EQ(audio->MusicVolume(), 1.0f);
  EXPECT_EQ(audio->MusicStarts().size(), 2u);
}

TEST_F(FeedbackTest, WithSoundOffNothingStartsButStopMusicStillFadesOut) {
  manager->PlayMusic(false);
  runtime.RunFor(1.1);
  settings->SoundEnabled = false;
  manager->Play(FxType::SPLASH, FxPlayMode::FRAME, 1.0f, 1.0f);
  // With sound off this call is ignored altogether: the running track is neither restarted nor
  // silenced and stays at volume 1.
  manager->PlayMusic(false);
  runtime.RunFrames(1);
  EXPECT_TRUE(audio->EffectPlays().empty());
  EXPECT_EQ(audio->MusicStarts().size(), 1u) << "PlayMusic with sound off restarts nothing";
  EXPECT_FLOAT_EQ(audio->MusicVolume(), 1.0f);
  // Stopping does not look at the setting; otherwise music already playing could not be ended
  // after sound is switched off.
  manager->StopMusic(true);
  runtime.RunFor(0.25);
  EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.0f);
  EXPECT_FALSE(audio->IsMusicPlaying());
}

TEST_F(FeedbackTest, AFrozenGameStillFadesItsMusicOutAndAFastOneFadesInRealTime) {
  manager->PlayMusic(false);
  runtime.RunFor(1.1);
  // Scale 0 halts the game clock. A fade stepped by game time would hang at full volume, so the 13
  // frames below succeed only if it runs on real time.
  engine::Time::SetTimeScale(0.0f);  // the connection is lost
  runtime.RunFrames(1);
  manager->StopMusic(true);
  runtime.RunFrames(13);
  EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.0f);
  EXPECT_FALSE(audio->IsMusicPlaying());
  engine::Time::SetTimeScale(5.0f);  // the developer's fast key
  runtime.RunFrames(1);
  manager->PlayMusic(false);
  // At five times speed a fade on game time would be over after 12 frames. After 30 it is still
  // under way, and the 31 below carry it to 61, one past its end.
  runtime.RunFrames(30);
  EXPECT_LT(audio->MusicVolume(), 1.0f) << "half a second into a one-second fade";
  runtime.RunFrames(31);
  EXPECT_FLOAT_EQ(audio->MusicVolume(), 1.0f);
}

TEST_F(FeedbackTest, TheManagersOwnSwitchOffLeavesTheMusicPlayerSilent) {
  // Has to be stored before the new manager is made, because the manager reads its switch at that
  // point.
  engine::Prefs::SetInt(AudioManager::SOUND_ENABLED_KEY, 0);
  runtime.GetWorld().Destroy(manager->GetGameObject());
  runtime.RunFrames(1);
  AudioManager& muted = engine::NewObject("AudioManager").AddComponent<AudioManager>();
  muted.PlayMusic(true);
  runtime.RunFor(0.5);
  EXPECT_TRUE(audio->MusicStarts().empty());
  EXPECT_FALSE(audio->IsMusicPlaying());
}

// [SECTION] presets

struct PresetCase {
  const char* Name;
  // Kept as a plain number so that cases can go outside the enum's list, below it as well as
  // above.
  int32_t Value;
  // Empty means that nothing is to be played at all, which is not the same as an unknown kind.
  std::optional<engine::HapticPreset> Preset;
};
void PrintTo(const PresetCase& c, std::ostream* out) { *out << c.Name; }

class VibrationPresetTest : public FeedbackTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(VibrationPresetTest, EachKindPlaysItsPresetAndAnUnknownOneAFailure) {
  const auto type = static_cast<VibrationType>(GetParam().Value);
  EXPECT_EQ(VibrationMgr::ToType(type), GetParam().Preset);
  VibrationMgr::Vibrate(type);
  if (GetParam().Preset) {
    // Compares the full list of calls, so an extra transient or a second preset fails too. The
    // ASSERT also guards the index 0 on the next line.
    ASSERT_EQ(haptics->Calls().Names(), (std::vector<std::string>{"PlayPreset"}));
    EXPECT_EQ(haptics->Calls().All()[0].Args[0], engine::HapticPresetName(*GetParam().Preset));
  } else {
    EXPECT_TRUE(haptics->Calls().All().empty());
  }
}

using engine::HapticPreset;
// 7 is the one value that maps to no preset. 8, 1000 and -1 all fall back to Failure, so an
// unlisted kind is felt and not lost.
INSTANTIATE_TEST_SUITE_P(
    Kinds, VibrationPresetTest,
    ::testing::Values(PresetCase{"Selection", 0, HapticPreset::Selection}, PresetCase{"Success", 1, HapticPreset::Success},
                      PresetCase{"Warning", 2, HapticPreset::Warning}, PresetCase{"Failure", 3, HapticPreset::Failure},
                      PresetCase{"LightImpact", 4, HapticPreset::LightImpact},
                      PresetCase{"MediumImpact", 5, HapticPreset::MediumImpact},
                      PresetCase{"HeavyImpact", 6, HapticPreset::HeavyImpact}, PresetCase{"None", 7, std::nullopt},
                      PresetCase{"JustPastTheList", 8, HapticPreset::Failure},
                      PresetCase{"FarPastTheList", 1000, HapticPreset::Failure},
                      PresetCase{"Negative", -1, HapticPreset::Failure}),
    [](const ::testing::TestParamInfo<PresetCase>& param) { return std::string(param.param.Name); });

TEST_F(FeedbackTest, APresetFollowsTheSettingAndPlaysOnAndroidToo) {
  settings->VibrationEnabled = false;
  VibrationMgr::Vibrate(VibrationType::Success);
  EXPECT_TRUE(haptics->Calls().All().empty());
  settings->VibrationEnabled = true;
  runtime.GetInput().SetPlatform(engine::PlatformKind::Android);
  VibrationMgr::Vibrate(VibrationType::Success);
  EXPECT_EQ(haptics->Calls().Count("PlayPreset"), 1u);
}

// [SECTION] repeated presets

struct RepeatCase {
  const char* Name;
  VibrationType Type;
  int32_t Count;
  float Delay;
  float InitialDelay;
  // The setting as it stands when the routine starts; later changes are covered by a test of their
  // own.
  bool VibrationOn;
  bool Android;
  size_t Plays;
};
void PrintTo(const RepeatCase& c, std::ostream* out) { *out << c.Name; }

// Adds nothing of its own: a routine needs a component to run on, and ends when that component's
// object is destroyed.
class RoutineHost final : public engine::Component {};

class RepeatedPresetTest : public FeedbackTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatedPresetTest, PlaysCountTimesDelayApartAfterTheInitialDelay) {
  const RepeatCase& c = GetParam();
  settings->VibrationEnabled = c.VibrationOn;
  if (c.Android) runtime.GetInput().SetPlatform(engine::PlatformKind::Android);
  auto& host = engine::NewObject("Dialog").AddComponent<RoutineHost>();
  const double startedAt = engine::Time::GameTime();
  host.StartRoutine(VibrationMgr::VibrateContinously(c.Type, c.Count, c.Delay, c.InitialDelay));
  // Leaves time for surplus plays to show up. Six plays after 0.7 s are due by 0.7 + 5 * 0.2 = 1.7
  // s, while the run lasts 2.4 s.
  runtime.RunFor(c.InitialDelay + c.Delay * static_cast<float>(c.Count) + 0.5);
  const std::vector<engine::RecordedCall> plays = haptics->Calls().Named("PlayPreset");
  ASSERT_EQ(plays.size(), c.Plays);
  for (size_t i = 0; i < plays.size(); ++i) {
    // The loop has no rounds for the None kind, since its expected count is 0, so the empty result
    // of ToType is not dereferenced.
    EXPECT_EQ(plays[i].Args[0], engine::HapticPresetName(*VibrationMgr::ToType(c.Type)));
    // A wait ends on the first frame at or past its time, at least one frame on.
    const double due = startedAt + c.InitialDelay + c.Delay * static_cast<double>(i);
    EXPECT_GE(plays[i].GameTime, due - 1e-4) << "play " << i;
    // Each wait can overshoot by up to a frame and the next one starts from there, so lateness
    // adds up. Play 0 may be 1.5 frames late, play 4 up to 5.5 frames, about 0.09 s.
    EXPECT_LT(plays[i].GameTime, due + (static_cast<double>(i) + 1.5) / 60.0) << "play " << i;
  }
}

// A start with vibration off, the None kind and a count of 0 each give no play at all, not even
// the first.
INSTANTIATE_TEST_SUITE_P(
    Runs, RepeatedPresetTest,
    ::testing::Values(RepeatCase{"FiveLightImpacts", VibrationType::LightImpact, 5, 0.2f, 0.0f, true, false, 5},
                      RepeatCase{"SixMediumImpactsAfterADelay", VibrationType::MediumImpact, 6, 0.2f, 0.7f, true, false, 6},
                      RepeatCase{"OnAndroid", VibrationType::LightImpact, 3, 0.2f, 0.0f, true, true, 3},
                      RepeatCase{"VibrationOffWhenItStarts", VibrationType::LightImpact, 5, 0.2f, 0.0f, false, false, 0},
                      RepeatCase{"NoneKind", VibrationType::None, 4, 0.2f, 0.0f, true, false, 0},
                      RepeatCase{"NoRepeats", VibrationType::HeavyImpact, 0, 0.2f, 0.0f, true, false, 0}),
    [](const ::testing::TestParamInfo<RepeatCase>& param) { return std::string(param.param.Name); });

TEST_F(FeedbackTest, ARepeatedPresetIgnoresTheSettingOnceRunningAndEndsWithItsObject) {
  auto& host = engine::NewObject("Dialog").AddComponent<RoutineHost>();
  host.StartRoutine(VibrationMgr::VibrateContinously(VibrationType::LightImpact, 5, 0.2f, 0.0f));
  runtime.RunFor(0.1);
  settings->VibrationEnabled = false;
  // The clock is now about 0.3 s past the start: the play at 0 came with vibration on, the one at
  // 0.2 s with it off.
  runtime.RunFor(0.2);
  EXPECT_EQ(haptics->Calls().Count("PlayPreset"), 2u) << "switched off after its start, it plays on";
  runtime.GetWorld().Destroy(host.GetGameObject());
  // Long enough for the three plays still due at 0.4, 0.6 and 0.8 s, so a routine that outlived
  // its object would raise the count.
  runtime.RunFor(1.0);
  EXPECT_EQ(haptics->Calls().Count("PlayPreset"), 2u) << "its object gone, it ends";
}

// [SECTION] continuous haptics

struct ContinuousCase {
  const char* Name;
  bool VibrationOn;
  bool DeviceHasContinuous;
  // The complete list of calls expected before the stop; an empty list means that nothing may
  // reach the device.
  std::vector<std::string> Calls;
  std::vector<std::string> Args;  // of the one call, if any
};
void PrintTo(const ContinuousCase& c, std::ostream* out) { *out << c.Name; }

class ContinuousHapticTest : public FeedbackTest, public ::testing::WithParamInterface<ContinuousCase> {};

TEST_P(ContinuousHapticTest, PlaysOrFallsBackToSelectionAndAlwaysStops) {
  const ContinuousCase& c = GetParam();
  settings->VibrationEnabled = c.VibrationOn;
  // Must be set before the haptic is asked for, as it decides between the continuous call and the
  // fallback.
  haptics->SetSupportsContinuous(c.DeviceHasContinuous);
  VibrationMgr::ContinousHaptic(0.7f, 0.3f, 1.5f);
  ASSERT_EQ(haptics->Calls().Names(), c.Calls);
  if (!c.Args.empty()) {
    EXPECT_EQ(haptics->Calls().All()[0].Args, c.Args);
  }
  // Sent in the fallback and vibration-off cases too, where no continuous haptic was started, so
  // callers may stop without knowing what played.
  VibrationMgr::StopContinousHaptic();
  EXPECT_EQ(haptics->Calls().Count("Stop"), 1u) << "stopping asks no setting";
}

// The three strengths and times reach the device unchanged and in order when it has continuous
// haptics. Without them they are dropped and a single Selection preset plays.
INSTANTIATE_TEST_SUITE_P(
    Devices, ContinuousHapticTest,
    ::testing::Values(
        ContinuousCase{"WithContinuousHaptics", true, true, {"PlayContinuous"}, {"0.7", "0.3", "1.5"}},
        ContinuousCase{"WithoutContinuousHaptics", true, false, {"PlayPreset"}, {"Selection"}},
        ContinuousCase{"VibrationOff", false, true, {}, {}}),
    [](const ::testing::TestParamInfo<ContinuousCase>& param) { return std::string(param.param.Name); });

}  // namespace
