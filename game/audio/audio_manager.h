#pragma once
// AudioManager: the main scene's sound effects and background music.

#include "game/util/scene_singleton.h"

namespace game {

class AudioManager final : public SceneSingleton<AudioManager> {
 public:
  // Start or stop the background music with a fade (a short one when immediate).
  void PlayMusic(bool immediate);
  void StopMusic(bool immediate);
};

}  // namespace game
