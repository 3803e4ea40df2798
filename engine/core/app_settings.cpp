/*
 * Keeps one process-wide set of settings that the static getters and setters reach through
 * State(). Numbers are brought into range as they are written, so the getters just return what is
 * stored.
 */
#include "engine/core/app_settings.h"

#include <algorithm>

namespace engine {
namespace {

struct SettingsState {
  int TargetFrameRate = AppSettings::kDefaultFrameRate;
  int VSyncCount = 1;
  int QualityLevel = 0;
  engine::SleepTimeout Sleep = engine::SleepTimeout::SystemSetting;
};

SettingsState& State() {
  // Built on the first call, so static initialisers elsewhere can already use it.
  static SettingsState state;
  return state;
}

}  // namespace

int AppSettings::TargetFrameRate() { return State().TargetFrameRate; }
void AppSettings::SetTargetFrameRate(int framesPerSecond) { State().TargetFrameRate = std::max(framesPerSecond, 0); }
int AppSettings::VSyncCount() { return State().VSyncCount; }
// Out-of-range counts are clamped: 7 is stored as 4, -1 as 0.
void AppSettings::SetVSyncCount(int count) { State().VSyncCount = std::clamp(count, 0, 4); }
int AppSettings::QualityLevel() { return State().QualityLevel; }
void AppSettings::SetQualityLevel(int level) { State().QualityLevel = std::max(level, 0); }
SleepTimeout AppSettings::SleepTimeout() { return State().Sleep; }
// Inside AppSettings the plain name SleepTimeout finds the getter, hence the engine:: qualifier.
void AppSettings::SetSleepTimeout(engine::SleepTimeout timeout) { State().Sleep = timeout; }
void AppSettings::Reset() { State() = SettingsState{}; }

}  // namespace engine
