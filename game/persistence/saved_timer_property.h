#pragma once
// SavedTimerProperty: a countdown whose finish moment lives in the persistent store, so it
// keeps running by the wall clock while the game is closed. The running flag and the
// finish date are two keys named after the timer; the remaining-time text is refreshed
// once a second from the stored finish and the wall clock.

#include <string>

#include "engine/core/notification.h"
#include "game/persistence/bool_property.h"
#include "game/persistence/date_time.h"
#include "game/persistence/date_time_property.h"
#include "game/persistence/time_data.h"
#include "game/persistence/time_span.h"

namespace game {

class SavedTimerProperty {
 public:
  explicit SavedTimerProperty(const std::string& propertyName);
  SavedTimerProperty(const SavedTimerProperty&) = delete;
  SavedTimerProperty& operator=(const SavedTimerProperty&) = delete;

  const std::string PROPERTY_FINISH_TIME;
  const std::string PROPERTY_ENABLED;
  // The local date and time at which the timer ends.
  DateTimeProperty FinishDate;
  // The timer is running.
  BoolProperty Enabled;
  // Raised with the new running state.
  engine::Notification<bool> OnStateChanged;
  // Raised with TimerString each time the text is refreshed.
  engine::Notification<const std::string&> OnVisualTimeChange;

  const std::string& PropertyName() const { return propertyName_; }
  bool IsEnabled() const;
  DateTime GetFinishDate() const;
  // From now to the finish date; negative once it has passed.
  TimeSpan GetFinishTime() const;
  void SetFinishTime(const TimeData& timeData);
  void RecalculateVisualTimer();

  // Starts the countdown for duration. Restarting a running timer extends it: the time it
  // still had is added to duration, which then holds the whole new length.
  void Start(TimeData& duration);
  void Finish();
  // Once per frame, from TimeManager.
  void Update();

  // Running state kept for the per-frame check; FinishedCache is its opposite once the
  // timer has been started or finished at least once.
  bool EnabledCache() const { return enabledCache_; }
  bool FinishedCache() const { return finishedCache_; }
  // The remaining time as "hh:mm:ss" (hours may take more digits).
  const std::string& TimerString() const { return timerString_; }

 private:
  void AddRemainingTime(TimeData& duration) const;

  std::string propertyName_;
  bool enabledCache_ = false;
  bool finishedCache_ = false;
  TimeSpan visualTimer_;
  std::string timerString_;
  float nextVisualUpdate_ = 0.f;  // application time of the next text refresh
};

}  // namespace game
