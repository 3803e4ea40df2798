#include "engine/backend/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/null_audio_output.h"
#include "engine/backend/sdl/alsa_error_silencer.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// The mixer works in exactly this format whatever the device wants (SDL converts behind it),
// so resampling knows the layout of every chunk without asking.
constexpr int kDeviceRate = 44100;
constexpr size_t kDeviceChannels = 2;
constexpr Uint16 kDeviceFormat = AUDIO_S16SYS;
// About 23 ms at 44.1 kHz: short enough that a tap and its click feel simultaneous.
constexpr int kDeviceBufferFrames = 1024;

struct ChunkDeleter {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicDeleter {
  void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

// A chunk and, for a resampled one, the samples it points into (Mix_QuickLoad_RAW does not
// copy). Declaration order frees the chunk before its samples.
struct CachedChunk {
  std::vector<Uint8> Samples;
  std::unique_ptr<Mix_Chunk, ChunkDeleter> Chunk;
};

Sint16 ReadSample(const Uint8* bytes) {
  Sint16 value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

void WriteSample(Uint8* bytes, float value) {
  const auto out = static_cast<Sint16>(std::lround(std::clamp(value, -32768.f, 32767.f)));
  std::memcpy(bytes, &out, sizeof out);
}

// Plays the sound faster or slower by reading it at a different speed (pitch 2 reads every
// second frame), interpolating linearly between neighbouring frames.
std::vector<Uint8> Resample(const Mix_Chunk& source, double pitch) {
  constexpr size_t kFrameBytes = sizeof(Sint16) * kDeviceChannels;
  const size_t inFrames = source.alen / kFrameBytes;
  if (inFrames == 0) return {};
  const size_t outFrames = static_cast<size_t>(std::floor(static_cast<double>(inFrames - 1) / pitch)) + 1;
  std::vector<Uint8> out(outFrames * kFrameBytes);
  for (size_t i = 0; i < outFrames; ++i) {
    const double position = static_cast<double>(i) * pitch;
    const size_t i0 = std::min(static_cast<size_t>(position), inFrames - 1);
    const size_t i1 = std::min(i0 + 1, inFrames - 1);
    const float t = static_cast<float>(position - static_cast<double>(i0));
    for (size_t c = 0; c < kDeviceChannels; ++c) {
      const size_t offset = c * sizeof(Sint16);
      const float a = ReadSample(source.abuf + i0 * kFrameBytes + offset);
      const float b = ReadSample(source.abuf + i1 * kFrameBytes + offset);
      WriteSample(out.data() + i * kFrameBytes + offset, a + (b - a) * t);
    }
  }
  return out;
}

}  // namespace

// [SECTION] the open mixer and what it has loaded

struct SdlAudioOutput::Mixer {
  std::map<std::pair<std::string, int>, CachedChunk> Chunks;
  std::unique_ptr<Mix_Music, MusicDeleter> Music;
  std::string MusicName;
  bool PlayFailureLogged = false;

  Mixer() = default;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  // Everything stops before it is freed, and is freed before the device closes under it.
  ~Mixer() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Music.reset();
    Chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  Mix_Chunk* Chunk(const AudioClip& clip, int pitchStep) {
    auto key = std::make_pair(clip.Name, pitchStep);
    if (auto it = Chunks.find(key); it != Chunks.end()) return it->second.Chunk.get();
    CachedChunk entry = pitchStep == kPitchSteps ? Load(clip) : Pitched(clip, pitchStep);
    // Failures are cached too, so a broken clip is reported once and then stays silent.
    return Chunks.emplace(std::move(key), std::move(entry)).first->second.Chunk.get();
  }

  CachedChunk Load(const AudioClip& clip) {
    CachedChunk entry;
    entry.Chunk.reset(Mix_LoadWAV(clip.Path.string().c_str()));
    if (!entry.Chunk) Log::Warning("sound clip {} cannot be loaded ({}); it stays silent", clip.Name, Mix_GetError());
    return entry;
  }

  CachedChunk Pitched(const AudioClip& clip, int pitchStep) {
    CachedChunk entry;
    Mix_Chunk* base = Chunk(clip, kPitchSteps);
    if (!base) return entry;
    entry.Samples = Resample(*base, static_cast<double>(pitchStep) / kPitchSteps);
    if (entry.Samples.empty()) return entry;
    entry.Chunk.reset(Mix_QuickLoad_RAW(entry.Samples.data(), static_cast<Uint32>(entry.Samples.size())));
    return entry;
  }

  static long Frames(const Mix_Chunk* chunk) {
    return chunk ? static_cast<long>(chunk->alen / (sizeof(Sint16) * kDeviceChannels)) : 0;
  }

  // A free channel, or else the one that started longest ago: a new sound matters more than
  // the tail of an old one.
  int ChannelForNewEffect() const {
    for (int channel = 0; channel < kChannels; ++channel)
      if (!Mix_Playing(channel)) return channel;
    return std::max(Mix_GroupOldest(-1), 0);
  }
};

namespace {
int PitchStep(float pitch) {
  const float clamped = std::clamp(pitch, AudioOutput::kMinPitch, AudioOutput::kMaxPitch);
  return static_cast<int>(std::lround(clamped * SdlAudioOutput::kPitchSteps));
}
}  // namespace

// [SECTION] opening and closing

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::TryOpen(const AudioClipRegistry& clips, std::string& error) {
  // Without a sound card ALSA lists every step that failed; the error SDL returns is enough.
  const AlsaErrorSilencer quietAlsa;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // Mix_OpenAudio with no changes allowed: the mixer keeps the format above.
  if (Mix_OpenAudioDevice(kDeviceRate, kDeviceFormat, static_cast<int>(kDeviceChannels), kDeviceBufferFrames, nullptr,
                          0) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto mixer = std::make_unique<Mixer>();
  Mix_AllocateChannels(kChannels);
  // The constructor is private so that every output comes from an open device.
  return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(clips, std::move(mixer)));
}

SdlAudioOutput::SdlAudioOutput(const AudioClipRegistry& clips, std::unique_ptr<Mixer> mixer)
    : AudioOutput(clips), mixer_(std::move(mixer)) {
  // Effects are small; decoding them now keeps the first tap of a level from stalling.
  for (const auto& name : Clips().Folder(AudioClipRegistry::kEffectsFolder))
    if (const AudioClip* clip = Clips().Find(std::string(AudioClipRegistry::kEffectsFolder) + name))
      mixer_->Chunk(*clip, kPitchSteps);
}

SdlAudioOutput::~SdlAudioOutput() = default;

std::unique_ptr<AudioOutput> OpenAudioOutput(const AudioClipRegistry& clips) {
  std::string error;
  if (auto output = SdlAudioOutput::TryOpen(clips, error)) return output;
  Log::Warning("no audio device ({}); the game plays silently", error);
  return std::make_unique<NullAudioOutput>(clips);
}

// [SECTION] effects and music

void SdlAudioOutput::StartEffect(const AudioClip& clip, float volume, float pitch) {
  Mix_Chunk* chunk = mixer_->Chunk(clip, PitchStep(pitch));
  if (!chunk) return;
  const int channel = mixer_->ChannelForNewEffect();
  Mix_HaltChannel(channel);
  // The volume goes on the channel before the play so the first buffer is already at it.
  Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(channel, chunk, 0) < 0 && !mixer_->PlayFailureLogged) {
    Log::Warning("sound effects fail to play ({})", Mix_GetError());
    mixer_->PlayFailureLogged = true;
  }
}

bool SdlAudioOutput::StartMusic(const AudioClip& clip, bool loop) {
  if (mixer_->MusicName != clip.Name || !mixer_->Music) {
    Mix_HaltMusic();
    mixer_->Music.reset(Mix_LoadMUS(clip.Path.string().c_str()));
    mixer_->MusicName = clip.Name;
    if (!mixer_->Music) {
      Log::Warning("music track {} cannot be loaded ({})", clip.Name, Mix_GetError());
      return false;
    }
  }
  if (Mix_PlayMusic(mixer_->Music.get(), loop ? -1 : 0) != 0) {
    Log::Warning("music track {} cannot be played ({})", clip.Name, Mix_GetError());
    return false;
  }
  return true;
}

void SdlAudioOutput::HaltMusic() { Mix_HaltMusic(); }

void SdlAudioOutput::ApplyMusicVolume(float volume) {
  Mix_VolumeMusic(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void SdlAudioOutput::ApplyPause(bool paused) {
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

bool SdlAudioOutput::MusicPlaying() const { return Mix_PlayingMusic() != 0; }

// [SECTION] what the tests look at

long SdlAudioOutput::ChunkFrames(std::string_view clipName, float pitch) {
  const AudioClip* clip = Clips().Find(clipName);
  return clip ? Mixer::Frames(mixer_->Chunk(*clip, PitchStep(pitch))) : 0;
}

int SdlAudioOutput::PlayingChannels() const { return Mix_Playing(-1); }

int SdlAudioOutput::DeviceRate() const { return kDeviceRate; }

}  // namespace engine
