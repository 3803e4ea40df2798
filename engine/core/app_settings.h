#pragma once
// AppSettings: the application-wide switches a game sets at start — the frame rate it aims
// at, vertical sync, the quality level and whether the screen may go to sleep. Game code
// writes them; the backend reads them every frame and applies what it can (a headless run
// applies none of them: it steps fixed frames and has no screen to keep awake).
//
// Multi-touch lives with the input (Input::SetMultiTouchEnabled) and the log switch with the
// log (Log::SetEnabled), where the code that honours them is.

namespace engine {

enum class SleepTimeout {
  SystemSetting,  // the device dims and sleeps as its owner set it up
  NeverSleep,     // kept awake while the game runs
};

class AppSettings {
 public:
  static constexpr int kDefaultFrameRate = 60;

  // Frames per second to aim at; 0 or less: as fast as vertical sync or the machine allows.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  // 0: no vertical sync; n: one frame every n screen refreshes.
  static int VSyncCount();
  static void SetVSyncCount(int count);
  // Index into the platform's quality levels, 0 being the first (cheapest).
  static int QualityLevel();
  static void SetQualityLevel(int level);
  static engine::SleepTimeout SleepTimeout();
  static void SetSleepTimeout(engine::SleepTimeout timeout);

  // The defaults of a fresh run.
  static void Reset();
};

}  // namespace engine
