#include "game/startup/application_settings.h"

#include "engine/core/app_settings.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/devtools/developer_tools.h"

namespace game {

void ApplicationSettings::Apply() {
  engine::AppSettings::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
  engine::AppSettings::SetTargetFrameRate(kTargetFrameRate);
  engine::AppSettings::SetQualityLevel(kQualityLevel);
  engine::AppSettings::SetVSyncCount(kVSyncCount);
  // The board is played with one finger; a second one would start a second drag.
  engine::Runtime::Current().GetInput().SetMultiTouchEnabled(false);
  // Players never read the log, and writing it costs frames on a phone.
  if (!DeveloperTools::DebugMode) engine::Log::SetEnabled(false);
  // Tweens and sequences share one pool of nodes.
  engine::Tweens::Manager().SetCapacity(kTweenCapacity + kSequenceCapacity);
}

}  // namespace game
