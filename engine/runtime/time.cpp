/*
 * Reads and scales the running Runtime's clock for game code, narrowing the times to float.
 */
#include "engine/runtime/time.h"

#include "engine/runtime/runtime.h"

namespace engine {

// Near 100,000 s a float moves in steps of 1/128 s, so over long sessions measure short spans by
// summing DeltaTime, not by subtracting two readings.
float Time::GameTime() { return static_cast<float>(Runtime::Current().GetClock().Time()); }
float Time::DeltaTime() { return static_cast<float>(Runtime::Current().GetClock().DeltaTime()); }
float Time::UnscaledTime() { return static_cast<float>(Runtime::Current().GetClock().UnscaledTime()); }
float Time::UnscaledDeltaTime() { return static_cast<float>(Runtime::Current().GetClock().UnscaledDeltaTime()); }
float Time::RealtimeSinceStartup() {
  return static_cast<float>(Runtime::Current().GetClock().RealtimeSinceStartup());
}
float Time::TimeScale() { return Runtime::Current().GetClock().TimeScale(); }
void Time::SetTimeScale(float scale) { Runtime::Current().GetClock().SetTimeScale(scale); }
int64_t Time::FrameCount() { return Runtime::Current().GetClock().FrameCount(); }

}  // namespace engine
