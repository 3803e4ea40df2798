#pragma once
// AudioManager: the main scene's sound effects and background music. Effects are asked for by
// FxType during a frame and played together in this manager's LateUpdate, after the frame's
// updates; FxPlayMode holds back repeats (one per frame, or no overlap with itself). The
// player's sound setting (GameSettings) and the manager's own switch, read once from the store
// when it is made, both silence it.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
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

  // Start or stop the background music with a fade (a short one when immediate).
  void PlayMusic(bool immediate);
  void StopMusic(bool immediate);

 private:
  static constexpr size_t kFlagCount = kFxTypeCount + 1;

  bool _soundEnabled = true;
  std::array<float, kFlagCount> _inPlayingTimeFlags{};
  std::array<int64_t, kFlagCount> _inPlayingFrameFlags{};
  std::array<const engine::AudioClip*, kFxTypeCount> fxClips{};
  std::vector<FxRequest> fxQueue;
};

}  // namespace game
