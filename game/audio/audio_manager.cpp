#include "game/audio/audio_manager.h"

namespace game {

// The scene has not handed the manager a music player or its tracks, so there is nothing to
// start or to fade out.
void AudioManager::PlayMusic(bool /*immediate*/) {}
void AudioManager::StopMusic(bool /*immediate*/) {}

}  // namespace game
