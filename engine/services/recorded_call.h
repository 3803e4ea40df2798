#pragma once
// RecordedCall and CallLog: what the recording services keep of each call they receive — its
// name, its arguments as text and the moment it came at (frame, game time, real time) — so a
// test can assert both what the game asked for and when.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RecordedCall {
  std::string Name;
  std::vector<std::string> Args;
  int64_t Frame = 0;     // the frame count when the call came (0 before the first frame)
  double GameTime = 0;   // scaled game time, seconds
  double RealTime = 0;   // unscaled time, seconds
};

class CallLog {
 public:
  // Stamps the call with the clock of the services' driver (zeros when none runs).
  const RecordedCall& Record(std::string name, std::vector<std::string> args = {});

  const std::vector<RecordedCall>& All() const { return calls_; }
  std::vector<RecordedCall> Named(std::string_view name) const;
  size_t Count(std::string_view name) const;
  // The latest call of that name, or null.
  const RecordedCall* Last(std::string_view name) const;
  // Names in the order the calls came, for asserting a sequence in one line.
  std::vector<std::string> Names() const;
  void Clear() { calls_.clear(); }

 private:
  std::vector<RecordedCall> calls_;
};

// Argument text as the recordings spell it: "true"/"false", shortest round-trip numbers.
std::string CallArg(bool value);
std::string CallArg(int32_t value);
std::string CallArg(int64_t value);
std::string CallArg(float value);
std::string CallArg(double value);

}  // namespace engine
