#include "game/persistence/saved_timer_property.h"

#include <optional>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/runtime/time.h"
#include "game/persistence/saturating_add.h"
#include "game/persistence/time_manager.h"

namespace game {
namespace {

std::string CountdownText(TimeSpan remaining) {
  return fmt::format("{:02}:{:02}:{:02}", remaining.WholeHours(), remaining.Minutes(), remaining.Seconds());
}

}  // namespace

SavedTimerProperty::SavedTimerProperty(const std::string& propertyName)
    : PROPERTY_FINISH_TIME("SavedTimerProperty_FinishTime_" + propertyName),
      PROPERTY_ENABLED("SavedTimerProperty_Enabled_" + propertyName),
      FinishDate(PROPERTY_FINISH_TIME, DateTime()),
      Enabled(PROPERTY_ENABLED, false),
      propertyName_(propertyName) {
  enabledCache_ = Enabled.Value();
  finishedCache_ = !enabledCache_;
  RecalculateVisualTimer();
}

bool SavedTimerProperty::IsEnabled() const { return Enabled.Value(); }

DateTime SavedTimerProperty::GetFinishDate() const { return FinishDate.Value(); }

TimeSpan SavedTimerProperty::GetFinishTime() const { return GetFinishDate() - TimeManager::TimeNow(); }

void SavedTimerProperty::SetFinishTime(const TimeData& timeData) {
  const DateTime now = TimeManager::TimeNow();
  const TimeSpan span = timeData.ToTimeSpan();
  std::optional<DateTime> finish = now.TryAdd(span);
  if (!finish) {
    engine::Log::Error("SavedTimerProperty \"{}\": {} from now leaves the calendar, ending at its edge",
                       propertyName_, timeData.ToString());
    finish = DateTime(span > TimeSpan() ? DateTime::kMaxTicks : 0, now.Kind());
  }
  FinishDate.SetValue(*finish);
}

void SavedTimerProperty::RecalculateVisualTimer() { visualTimer_ = GetFinishTime(); }

void SavedTimerProperty::Start(TimeData& duration) {
  if (IsEnabled()) AddRemainingTime(duration);
  Enabled.SetValue(true);
  enabledCache_ = true;
  finishedCache_ = false;
  SetFinishTime(duration);
  RecalculateVisualTimer();
  OnStateChanged.Invoke(IsEnabled());
}

// Whole days count too, and an overdue timer adds nothing: a restart must never shorten
// the countdown or set its end in the past. Fractions of a second are dropped.
void SavedTimerProperty::AddRemainingTime(TimeData& duration) const {
  const TimeSpan remaining = GetFinishTime();
  if (remaining <= TimeSpan()) return;
  duration.hours = SaturatingAdd(duration.hours, static_cast<int32_t>(remaining.WholeHours()));
  duration.minutes = SaturatingAdd(duration.minutes, remaining.Minutes());
  duration.seconds = SaturatingAdd(duration.seconds, remaining.Seconds());
}

void SavedTimerProperty::Finish() {
  Enabled.SetValue(false);
  enabledCache_ = false;
  finishedCache_ = true;
  OnStateChanged.Invoke(IsEnabled());
}

void SavedTimerProperty::Update() {
  if (!enabledCache_) return;
  const float now = engine::Time::RealtimeSinceStartup();
  if (now <= nextVisualUpdate_) return;
  nextVisualUpdate_ = now + 1.f;
  // Measured against the wall clock at every refresh rather than counted down a second per
  // refresh: a long frame or a suspended app would otherwise leave the timer running late.
  RecalculateVisualTimer();
  if (visualTimer_ > TimeSpan()) {
    timerString_ = CountdownText(visualTimer_);
  } else {
    timerString_ = TimeManager::ZEROES_TEXT;
    Finish();
  }
  OnVisualTimeChange.Invoke(timerString_);
}

}  // namespace game
