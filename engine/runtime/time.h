#pragma once
// Time: the running game's clock, read the way game code reads it (Time::DeltaTime()).

#include <cstdint>

namespace engine {

class Time {
 public:
  static float GameTime();
  static float DeltaTime();
  static float UnscaledTime();
  static float UnscaledDeltaTime();
  static float RealtimeSinceStartup();
  static float TimeScale();
  static void SetTimeScale(float scale);  // from the next frame on
  static int64_t FrameCount();
};

}  // namespace engine
