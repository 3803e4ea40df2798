#pragma once
// Clock: game time, frame time, unscaled and real time, the time scale and the frame count.
// A new time scale takes effect from the next frame. Times are kept in double so that long
// sessions stay exact; the float accessors are what game code reads.
//
// One rule for real time. Everything that ignores the time scale runs on the unscaled time:
// each frame's real length, capped at kMaximumDeltaTime, and nothing while paused (focus
// lost). Real-time routine waits, independent tweens and delayed calls, music fades, the
// services' clocks, unscaled particles and camera blends all read it, so after one 2 s frame
// none of them has moved on by more than 1/3 s, and a 1 s wait of any of them ends on the same
// frame. Game time is that times the time scale. RealtimeSinceStartup alone is the plain sum
// of the frames' reported lengths, uncapped and counting pauses: for measuring wall time,
// never for timing the game.

#include <cstdint>

namespace engine {

class Clock {
 public:
  // The longest frame the game simulates: a stall (debugger, loading) does not jump the game.
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

  // Starts a frame that lasted realDelta seconds of wall (or simulated) time.
  void BeginFrame(double realDelta);

  double Time() const { return time_; }
  double DeltaTime() const { return deltaTime_; }
  double UnscaledTime() const { return unscaledTime_; }
  double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  double RealtimeSinceStartup() const { return realtime_; }
  int64_t FrameCount() const { return frameCount_; }

  float TimeScale() const { return pendingTimeScale_; }
  void SetTimeScale(float scale);

  // While paused (focus lost) frames run with zero unscaled time too.
  void SetPaused(bool paused) { paused_ = paused; }
  bool Paused() const { return paused_; }

 private:
  double time_ = 0;
  double deltaTime_ = 0;
  double unscaledTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double realtime_ = 0;
  float timeScale_ = 1.f;
  float pendingTimeScale_ = 1.f;
  int64_t frameCount_ = 0;
  bool paused_ = false;
};

}  // namespace engine
