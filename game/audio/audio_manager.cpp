/*
 * Collects sound effect requests during a frame and plays them together in LateUpdate, and fades
 * one music track in and out on the same audio output. Awake looks the clips up by name once, so
 * later requests work from stored pointers. Effects pass two switches: the GameSettings flag and a
 * saved preference that is cached in _soundEnabled. Music fades are held in musicTween_, and the
 * previous one is killed before the next starts, so two fades never drive the volume at once.
 */
#include "game/audio/audio_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/prefs.h"
#include "engine/runtime/time.h"
#include "engine/runtime/tweens.h"
#include "game/devtools/developer_tools.h"
#include "game/gameflow/g_mgr.h"
#include "game/util/game_settings.h"

namespace game {
namespace {

constexpr const char* kFxFolder = "Sounds/FX/";
// Requests of one frame: a few effects at most, since each plays once per frame.
constexpr size_t kQueueCapacity = 32;

// Without a settings instance, sound counts as allowed.
bool SettingsAllowSound() {
  const GameSettings* settings = GameSettings::Instance();
  return !settings || settings->SoundEnabled;
}

}  // namespace

void AudioManager::Awake() {
  SceneSingleton::Awake();
  // Cached so that Play need not read Prefs for each request; SetSoundEnabled updates both copies.
  _soundEnabled = SoundEnabled();
  fxQueue.reserve(kQueueCapacity);
  const engine::AudioClipRegistry& clips = engine::Runtime::Current().GetAudio().Clips();
  for (int32_t i = 0; i < kFxTypeCount; ++i) {
    const std::string name = std::string(kFxFolder) + std::string(FxTypeName(static_cast<FxType>(i)));
    // The FxType value doubles as the index here, in GetClip and in the two arrays of play stamps,
    // so the playable values must run from 0 without gaps.
    fxClips[static_cast<size_t>(i)] = clips.Find(name);
  }
  musicBirds = clips.Find(kMusicBirdsClip);
  musicDesert = clips.Find(kMusicDesertClip);
  musicWaves = clips.Find(kMusicWavesClip);
  if (DeveloperTools::DebugMode) engine::Log::Info("Loaded Audio Files: {}", kFxTypeCount);
}

// [SECTION] effects

void AudioManager::Play(FxType fxType, FxPlayMode mode, float volume, float pitch) {
  if (!SettingsAllowSound() || fxType == FxType::NONE || !_soundEnabled) return;
  const engine::AudioClip* clip = GetClip(fxType);
  if (!clip) {
    engine::Log::Warning("Requested clip not found: {}", FxTypeName(fxType));
    return;
  }
  const auto flag = static_cast<size_t>(fxType);
  const int64_t frame = engine::Time::FrameCount();
  const float now = engine::Time::GameTime();
  if (mode == FxPlayMode::FRAME && _inPlayingFrameFlags[flag] == frame) return;
  // SINGLE drops requests until the clip's length has passed since the last accepted one: with a
  // length of 0.5 accepted at 10.0, a request at 10.25 is dropped and one at 10.5 goes through.
  // The requested pitch does not enter into it.
  if (mode == FxPlayMode::SINGLE && now - _inPlayingTimeFlags[flag] < clip->Length) return;
  // Stamped only for accepted requests, so a dropped one does not prolong the wait. Both stamps
  // are set in either mode, so a FRAME request also holds back a SINGLE one that follows.
  _inPlayingTimeFlags[flag] = now;
  _inPlayingFrameFlags[flag] = frame;
  fxQueue.push_back({clip, fxType, volume, pitch});
}

// Shortcut that does nothing when there is no manager instance.
void AudioManager::Play(FxType fxType) {
  if (AudioManager* manager = Instance()) manager->Play(fxType, FxPlayMode::FRAME, 1.0f, 1.0f);
}

// Requests stay queued until this runs, which is what lets FilterFxQueue withdraw them first.
void AudioManager::LateUpdate() {
  if (fxQueue.empty()) return;
  engine::AudioOutput& output = engine::Runtime::Current().GetAudio();
  for (const FxRequest& request : fxQueue) output.PlayEffect(request.clip->Name, request.volume, request.pitch);
  fxQueue.clear();
}

const engine::AudioClip* AudioManager::GetClip(FxType fxType) const {
  // A negative value becomes a huge index in this cast, so the single upper bound check covers
  // both ends.
  const auto index = static_cast<size_t>(fxType);
  return index < fxClips.size() ? fxClips[index] : nullptr;
}

void AudioManager::FilterFxQueue(FxType fxType) {
  // Goes from back to front, because an erase shifts only entries that were already checked and so
  // none is skipped.
  for (size_t i = fxQueue.size(); i-- > 0;)
    if (fxQueue[i].type == fxType) fxQueue.erase(fxQueue.begin() + static_cast<std::ptrdiff_t>(i));
}

bool AudioManager::SoundEnabled() const { return engine::Prefs::GetInt(SOUND_ENABLED_KEY, 1) == 1; }

// Affects later requests only: effects already queued still play, and running music goes on until
// StopMusic is called.
void AudioManager::SetSoundEnabled(bool enabled) {
  _soundEnabled = enabled;
  engine::Prefs::SetInt(SOUND_ENABLED_KEY, enabled ? 1 : 0);
}

// [SECTION] music

namespace {

engine::AudioOutput& MusicPlayer() { return engine::Runtime::Current().GetAudio(); }

// A tween of the music player's volume towards `to`, on unscaled time: a game frozen by a
// lost connection still fades its music out when the player switches sound off.
engine::TweenHandle FadeMusicTo(float to, float seconds) {
  return engine::Tweens::To([] { return MusicPlayer().MusicVolume(); },
                            [](float volume) { MusicPlayer().SetMusicVolume(volume); }, to, seconds)
      .SetUpdate(true);
}

}  // namespace

const engine::AudioClip* AudioManager::MusicFor(bool bonusLevel, int32_t backgroundIndex) const {
  if (bonusLevel) return musicBirds;
  switch (backgroundIndex) {
    case 0:
    case 3: return musicWaves;
    case 1: return musicBirds;
    default: return musicDesert;
  }
}

void AudioManager::PlayMusic(bool immediate) {
  if (!SettingsAllowSound()) return;
  const engine::AudioClip* clip = MusicFor(GMgr::IsBonusLevel(), BackgroundIndex());
  if (!clip) {
    engine::Log::Warning("Requested music not found");
    return;
  }
  // A fade-out left running would pull the volume back to 0 and then stop the new track from its
  // completion callback.
  musicTween_.Kill();
  engine::AudioOutput& player = MusicPlayer();
  player.SetMusicVolume(0.0f);
  if (_soundEnabled) player.PlayMusic(clip->Name, true);
  musicTween_ = FadeMusicTo(1.0f, immediate ? kMusicFadeImmediate : kMusicFadeIn).SetTarget(GetGameObject());
}

void AudioManager::StopMusic(bool immediate) {
  musicTween_.Kill();
  musicTween_ = FadeMusicTo(0.0f, immediate ? kMusicFadeImmediate : kMusicFadeOut)
                    .SetTarget(GetGameObject())
                    .OnComplete([] {
                      // The stop waits for the fade to complete, so the track is still playing
                      // when StopMusic returns.
                      if (MusicPlayer().IsMusicPlaying()) MusicPlayer().StopMusic();
                    });
}

}  // namespace game
