/*
 * Adds at most one unit per frame once game time passes nextActionTime, then redraws bar and
 * count.
 */
#include "game/units/unit_generator.h"

#include <string>

#include "engine/runtime/time.h"

namespace game {

void UnitGenerator::Update() {
  timer += engine::Time::DeltaTime();
  if (engine::Time::GameTime() > nextActionTime) {
    timer = 0.0f;
    // Counts from the old due time, so a late frame does not delay later refills.
    nextActionTime += Interval;
    AddAvailableUnit();
  }
  Show();
  Interval = kSteadyInterval;
}

void UnitGenerator::AddAvailableUnit() {
  AvailableUnits += 1;
  UnitAddedEvent.Invoke();
}

bool UnitGenerator::TrySpawningUnit() {
  if (AvailableUnits <= 0) return false;
  AvailableUnits -= 1;
  return true;
}

void UnitGenerator::Show() {
  // A zero or negative Interval shows a full bar.
  if (engine::UiImage* fill = FillImage.Get()) fill->FillAmount = Interval > 0.0f ? timer / Interval : 1.0f;
  if (engine::UiText* count = UnitCount.Get()) count->Text = std::to_string(AvailableUnits);
}

}  // namespace game
