#pragma once
// Random: the one shared random source of the game. Algorithm: xorshift128 (Marsaglia),
// seeded from a 32-bit integer through the Mersenne-Twister initialisation multiplier, so
// the same seed gives the same sequence on every run and every platform. Ranges follow the
// game's rules: integer ranges exclude the upper bound, float ranges include both bounds.

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Random {
 public:
  struct State {
    uint32_t X, Y, Z, W;
    bool operator==(const State&) const = default;
  };

  static void InitState(int32_t seed);
  static State GetState();
  static void SetState(State state);

  // [min, max) for integers; equal bounds give the bound; min > max mirrors the range.
  static int32_t Range(int32_t min, int32_t max);
  // [min, max] for floats.
  static float Range(float min, float max);
  static float Value();  // [0, 1]
  static glm::vec3 InsideUnitSphere();
  static glm::vec3 OnUnitSphere();
  static glm::vec2 InsideUnitCircle();

  // The raw 32-bit draw, for code that needs its own mapping.
  static uint32_t NextUInt();

 private:
  static State& S();
};

}  // namespace engine
