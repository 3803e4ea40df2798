#pragma once
// AudioManager: the main scene's sound effects and background music. Effects are asked for by
// FxType during a frame and played together in this manager's LateUpdate, after the frame's
// updates; FxPlayMode holds back repeats (one per frame, or no overlap with itself). The
// player's sound setting (GameSettings) and the manager's own switch, read once from the store
// when it is made, both silence it.
//
// Music is one of three looping tracks, chosen by the level's scenery and faded in and out
// with a volume tween on unscaled time, like the engine's own music fades: the music is no
// part of the game's timing, and a game frozen by a lost connection must still be able to
// fade it out when the player switches sound off.
// The track plays through the runtime's music player; the manager's own switch, off, leaves
// that player switched off, so nothing starts.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/tween/tween_handle.h"
#include "game/audio/fx_type.h"
#include "game/util/scene_singleton.h"

namespace game {

class AudioManager final : public SceneSingleton<AudioManager> {
 public:
  static constexpr const char* MUSIC_ENABLED_KEY = "PLAYER_MUSIC_ENABLED";
  static constexpr const char* SOUND_ENABLED_KEY = "PLAYER_SOUND_ENABLED";

  struct FxRequest {
    const engine::AudioClip* clip = nullptr;
    FxType type = FxType::NONE;
    float volume = 1.0f;
    float pitch = 1.0f;
  };

  // The music clips, found in "Sounds/Music/" when the manager is made.
  static constexpr const char* kMusicBirdsClip = "Sounds/Music/music_birds";
  static constexpr const char* kMusicDesertClip = "Sounds/Music/music_desert";
  static constexpr const char* kMusicWavesClip = "Sounds/Music/music_waves";
  static constexpr float kMusicFadeIn = 1.0f;
  static constexpr float kMusicFadeOut = 0.3f;
  static constexpr float kMusicFadeImmediate = 0.2f;

  // The three tracks; the scene may hand others over after the manager is made. Null where
  // the sound folder has none.
  const engine::AudioClip* musicBirds = nullptr;
  const engine::AudioClip* musicDesert = nullptr;
  const engine::AudioClip* musicWaves = nullptr;

  void Awake() override;
  // Plays the requests accepted this frame, all together.
  void LateUpdate() override;

  // Asks for an effect; see the header comment for what holds it back.
  void Play(FxType fxType, FxPlayMode mode, float volume, float pitch);
  // FRAME, volume 1, pitch 1, through the scene's manager (nothing without one).
  static void Play(FxType fxType);

  // The clip of the effect, or null when the sound folder has none.
  const engine::AudioClip* GetClip(FxType fxType) const;
  // Drops every request of that effect queued this frame.
  void FilterFxQueue(FxType fxType);
  const std::vector<FxRequest>& Queue() const { return fxQueue; }

  bool SoundEnabled() const;
  void SetSoundEnabled(bool enabled);

  // Starts the level's track from silence and fades it in over 1 s (0.2 s when immediate);
  // nothing while the player's sound setting is off.
  void PlayMusic(bool immediate);
  // Fades the music out over 0.3 s (0.2 s when immediate), then stops it. Whatever the
  // setting: switching sound off fades out what was playing.
  void StopMusic(bool immediate);
  // The track of a level: the birds on a bonus level, else by the scenery's background index
  // (0 and 3 the waves, 1 the birds, any other the desert).
  const engine::AudioClip* MusicFor(bool bonusLevel, int32_t backgroundIndex) const;
  // The scenery's background index. There is no scenery yet, so every level counts as the
  // first theme (0); the theme changer will answer this when the scenery work brings it.
  static int32_t BackgroundIndex() { return 0; }

  // No effect blocks others or waits before it plays; nothing asks these yet.
  static bool IsBlockingFxType(FxType) { return false; }
  static bool IsDelayedFxType(FxType) { return false; }
  static float GetFxTypeDelay(FxType) { return 0.1f; }

 private:
  static constexpr size_t kFlagCount = kFxTypeCount + 1;

  bool _soundEnabled = true;
  std::array<float, kFlagCount> _inPlayingTimeFlags{};
  std::array<int64_t, kFlagCount> _inPlayingFrameFlags{};
  std::array<const engine::AudioClip*, kFxTypeCount> fxClips{};
  std::vector<FxRequest> fxQueue;
  engine::TweenHandle musicTween_;
};

}  // namespace game
