/*
 * Draws every random value from one shared xorshift state. NextUInt advances it and the ranges and
 * shapes are built on top, so one extra draw anywhere shifts all later results. Saving the state
 * with GetState and putting it back with SetState replays a stretch.
 */
#include "engine/core/random.h"

#include <cmath>
#include <algorithm>
#include <numbers>

namespace engine {

Random::State& Random::S() {
  static State state = [] {
    State s{};
    uint32_t x = 0x12345678u;
    s.X = x;
    s.Y = x = 1812433253u * x + 1u;
    s.Z = x = 1812433253u * x + 1u;
    s.W = 1812433253u * x + 1u;
    return s;
  }();
  return state;
}

// The products wrap modulo 2^32. Seed 0 gives X = 0 but Y = 1, so the state is never all zeros,
// which NextUInt could not leave.
void Random::InitState(int32_t seed) {
  State& s = S();
  uint32_t x = static_cast<uint32_t>(seed);
  s.X = x;
  s.Y = x = 1812433253u * x + 1u;
  s.Z = x = 1812433253u * x + 1u;
  s.W = 1812433253u * x + 1u;
}

Random::State Random::GetState() { return S(); }
void Random::SetState(State state) { S() = state; }

uint32_t Random::NextUInt() {
  State& s = S();
  uint32_t t = s.X ^ (s.X << 11);
  s.X = s.Y;
  s.Y = s.Z;
  s.Z = s.W;
  s.W = s.W ^ (s.W >> 19) ^ t ^ (t >> 8);
  return s.W;
}

int32_t Random::Range(int32_t min, int32_t max) {
  // Returns without a draw, and keeps the modulo below from dividing by zero.
  if (min == max) return min;
  // 64 bits hold the span even of the full int32 range. Range(5, 2) has span 3 and offsets 0 to 2,
  // so it yields 5, 4 or 3.
  const int64_t lo = min < max ? min : max;
  const int64_t hi = min < max ? max : min;
  const uint64_t span = static_cast<uint64_t>(hi - lo);
  const int64_t offset = static_cast<int64_t>(NextUInt() % span);
  // A reversed range counts down from min, so it still never yields the exclusive bound.
  return static_cast<int32_t>(min < max ? lo + offset : hi - offset);
}

float Random::Value() {
  // 23 random bits over [0, 2^23 - 1] mapped onto [0, 1] with both ends reachable.
  return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float min, float max) {
  const float v = min + (max - min) * Value();
  return v;
}

glm::vec3 Random::OnUnitSphere() {
  // Uniform on the sphere: uniform height and uniform angle.
  const float z = Range(-1.f, 1.f);
  const float a = Range(0.f, 2.f * std::numbers::pi_v<float>);
  const float r = std::sqrt(std::max(0.f, 1.f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

glm::vec3 Random::InsideUnitSphere() {
  // Volume grows with the cube of the radius, so the cube root keeps points from crowding the
  // centre: a draw of 0.125 gives radius 0.5.
  const float radius = std::cbrt(Value());
  return OnUnitSphere() * radius;
}

glm::vec2 Random::InsideUnitCircle() {
  // Area grows with the square, hence the square root: 0.25 gives radius 0.5.
  const float radius = std::sqrt(Value());
  const float a = Range(0.f, 2.f * std::numbers::pi_v<float>);
  return {radius * std::cos(a), radius * std::sin(a)};
}

}  // namespace engine
