#include "game/devtools/time_scale_cheat.h"

#include <fmt/format.h>

#include "engine/runtime/time.h"
#include "engine/runtime/tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/devtools/developer_tools.h"

namespace game {

void TimeScaleCheat::OnClicked() {
  const float scale = DeveloperTools::NextTimeScale(engine::Time::TimeScale());
  // As GMgr's fast key: the tweens run at the game's speed too.
  engine::Time::SetTimeScale(scale);
  engine::Tweens::Manager().SetTimeScale(scale);
  // The new speed counts from the next frame; the label says it now.
  if (engine::UiText* label = Label.Get()) label->Text = fmt::format("Time x{}", scale);
}

void TimeScaleCheat::Refresh() {
  if (engine::UiText* label = Label.Get()) label->Text = fmt::format("Time x{}", engine::Time::TimeScale());
}

}  // namespace game
