/*
 * Counts frames over a stretch of real time and writes their average rate to the label when the
 * stretch is long enough.
 */
#include "game/devtools/frame_rate_display.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/runtime/time.h"

namespace game {

void FrameRateDisplay::Update() {
  ++frames_;
  ++framesSinceRefresh_;
  elapsed_ += engine::Time::UnscaledDeltaTime();
  // Past this line elapsed_ is at least 0.5, so the division is never by zero; 30 frames in 0.5 s
  // read as 60 FPS.
  if (elapsed_ < kRefreshSeconds) return;
  if (engine::UiText* label = Label.Get())
    label->Text = fmt::format("{} FPS  frame {}", std::lround(static_cast<float>(framesSinceRefresh_) / elapsed_),
                              frames_);
  elapsed_ = 0.0f;
  framesSinceRefresh_ = 0;
}

}  // namespace game
