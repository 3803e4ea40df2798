#pragma once
// UnitGenerator: a stock of units that refills by one every Interval seconds of game time,
// shown as a filling bar and a count when the scene gives it an image and a label. Nothing in
// the game drives it; it does what it does wherever a scene places it.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace game {

class UnitGenerator final : public engine::Component {
 public:
  // The interval the generator settles on after its first frame.
  static constexpr float kSteadyInterval = 2.0f;

  engine::Notification<> UnitAddedEvent;
  engine::Ref<engine::UiImage> FillImage;
  engine::Ref<engine::UiText> UnitCount;
  int32_t AvailableUnits = 0;
  float Interval = kSteadyInterval;
  // Game time of the next refill.
  float nextActionTime = 0.0f;
  // Time since the last refill.
  float timer = 0.0f;

  void Update() override;

  void AddAvailableUnit();
  // Takes one unit from the stock; false when it is empty.
  bool TrySpawningUnit();

 private:
  void Show();
};

}  // namespace game
