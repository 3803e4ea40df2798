#pragma once
// FrameRateDisplay: the frames drawn per second (real time, whatever the game speed) and the
// frame count, on its label, refreshed twice a second so that it is readable.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_text.h"

namespace game {

class FrameRateDisplay final : public engine::Component {
 public:
  static constexpr float kRefreshSeconds = 0.5f;

  engine::Ref<engine::UiText> Label;

  void Update() override;

 private:
  float elapsed_ = 0.0f;
  int framesSinceRefresh_ = 0;
  int64_t frames_ = 0;
};

}  // namespace game
