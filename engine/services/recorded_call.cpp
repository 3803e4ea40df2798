/*
 * Keeps calls in arrival order and stamps each from the clock of the driver's world, then answers
 * queries by scanning the whole list. The CallArg overloads turn values into the text that tests
 * compare against.
 */
#include "engine/services/recorded_call.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/services/services.h"
#include "engine/time/clock.h"

namespace engine {

const RecordedCall& CallLog::Record(std::string name, std::vector<std::string> args) {
  RecordedCall call{std::move(name), std::move(args)};
  // With no driver world the stamps keep their zero defaults, and the call is still logged.
  if (const World* world = Services::DriverWorld()) {
    const Clock& clock = world->GetClock();
    call.Frame = clock.FrameCount();
    call.GameTime = clock.Time();
    call.RealTime = clock.UnscaledTime();
  }
  calls_.push_back(std::move(call));
  // The reference points into the vector, so it holds only until the next Record or Clear.
  return calls_.back();
}

// Returns copies, which stay valid while more calls are recorded.
std::vector<RecordedCall> CallLog::Named(std::string_view name) const {
  std::vector<RecordedCall> out;
  for (const auto& call : calls_)
    if (call.Name == name) out.push_back(call);
  return out;
}

size_t CallLog::Count(std::string_view name) const {
  return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const RecordedCall& c) { return c.Name == name; }));
}

const RecordedCall* CallLog::Last(std::string_view name) const {
  // Walks backwards so the first match is the newest; the pointer is good until the log next
  // changes.
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
    if (it->Name == name) return &*it;
  return nullptr;
}

std::vector<std::string> CallLog::Names() const {
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const auto& call : calls_) out.push_back(call.Name);
  return out;
}

std::string CallArg(bool value) { return value ? "true" : "false"; }
std::string CallArg(int32_t value) { return fmt::format("{}", value); }
std::string CallArg(int64_t value) { return fmt::format("{}", value); }
// Float has its own overload because widening changes the text: 0.1f prints as "0.1", but as a
// double it would print as 0.10000000149011612.
std::string CallArg(float value) { return fmt::format("{}", value); }
std::string CallArg(double value) { return fmt::format("{}", value); }

}  // namespace engine
