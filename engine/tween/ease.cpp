/*
 * Turns elapsed time into an eased fraction, and maps eases to and from their names. Evaluate
 * divides elapsed by duration once and hands the ratio x to a formula or helper; the elastic
 * helpers also take the duration, because their period is in time units. Many In, Out and InOut
 * forms are one shape, mirrored or joined from two half-scale copies. The helpers keep no state,
 * and x is not clamped on the way in.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float HalfPi = Pi / 2.0f;
constexpr float TwoPi = Pi * 2.0f;

// Kept in enumeration order so EaseName can index it; the static_assert below catches a
// new enumerator added without a name.
constexpr std::array<std::pair<Ease, std::string_view>, 31> Names{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},       {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},     {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},       {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},     {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},         {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},       {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},   {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},       {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},     {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
}};

constexpr bool NamesInEnumOrder() {
  for (size_t i = 0; i < Names.size(); ++i) {
    if (static_cast<size_t>(Names[i].first) != i) return false;
  }
  return static_cast<size_t>(Ease::InOutBounce) + 1 == Names.size();
}
static_assert(NamesInEnumOrder(), "every Ease needs its name, in enumeration order");

// The circular eases are undefined past their ends; flooring at zero keeps an overshooting
// caller from receiving NaN.
float SafeSqrt(float x) { return std::sqrt(std::max(x, 0.0f)); }

// Four parabolas with the same steepness k, which is 2.75 squared. The first reaches k * (1 /
// 2.75)^2 = 1 at its edge. The next dips to 0.75 at x = 1.5 / 2.75 and is back at 1 when x = 2 /
// 2.75, since k * (0.5 / 2.75)^2 = 0.25. The later dips to 0.9375 and 0.984375 work alike, so the
// pieces meet at 1.
float OutBounce(float x) {
  constexpr float k = 7.5625f;
  if (x < 1.0f / 2.75f) return k * x * x;
  if (x < 2.0f / 2.75f) {
    x -= 1.5f / 2.75f;
    return k * x * x + 0.75f;
  }
  if (x < 2.5f / 2.75f) {
    x -= 2.25f / 2.75f;
    return k * x * x + 0.9375f;
  }
  x -= 2.625f / 2.75f;
  return k * x * x + 0.984375f;
}

// OutBounce with both time and value reversed.
float InBounce(float x) { return 1.0f - OutBounce(1.0f - x); }

float InOutBounce(float x) {
  if (x < 0.5f) return InBounce(x * 2.0f) * 0.5f;
  return OutBounce(x * 2.0f - 1.0f) * 0.5f + 0.5f;
}

// The cubic goes below 0 before it rises: with s = 1.70158, x = 0.5 gives 0.25 * (1.35079 -
// 1.70158), about -0.088. s = 0 leaves plain x^3.
float InBack(float x, float s) { return x * x * ((s + 1.0f) * x - s); }

float OutBack(float x, float s) {
  x -= 1.0f;
  return x * x * ((s + 1.0f) * x + s) + 1.0f;
}

float InOutBack(float x, float s) {
  // s is raised because each half is scaled by 0.5, which would otherwise halve the overshoot as
  // well: with the default 1.70158 the dip stays near 0.1, as in InBack.
  s *= 1.525f;
  x *= 2.0f;
  if (x < 1.0f) return 0.5f * (x * x * ((s + 1.0f) * x - s));
  x -= 2.0f;
  return 0.5f * (x * x * ((s + 1.0f) * x + s) + 2.0f);
}

// The elastic eases work in time units because the period is a time, not a fraction.
struct Elastic {
  float amplitude;
  float period;
  float phase;  // the time shift that starts the sine where the curve must pass through its end
};

// phase solves amplitude * sin(phase * TwoPi / period) = 1, so that the curve joins its end value
// where the wave is strongest. Amplitude 2 gives asin(0.5), a twelfth of the period. Below 1 the
// equation has no solution, so amplitude is raised to 1, where the phase is a quarter period.
Elastic MakeElastic(float amplitude, float period) {
  if (amplitude < 1.0f) return {1.0f, period, period / 4.0f};
  return {amplitude, period, period / TwoPi * std::asin(1.0f / amplitude)};
}

float InElastic(float x, float d, float amplitude, float period) {
  if (x == 0.0f) return 0.0f;
  if (x == 1.0f) return 1.0f;
  const Elastic e = MakeElastic(amplitude, period != 0.0f ? period : d * 0.3f);
  x -= 1.0f;
  return -(e.amplitude * std::exp2(10.0f * x) * std::sin((x * d - e.phase) * TwoPi / e.period));
}

float OutElastic(float x, float d, float amplitude, float period) {
  if (x == 0.0f) return 0.0f;
  // At x = 1 the decaying term can still be 2^-10 of the amplitude, so the end is returned
  // exactly.
  if (x == 1.0f) return 1.0f;
  const Elastic e = MakeElastic(amplitude, period != 0.0f ? period : d * 0.3f);
  return e.amplitude * std::exp2(-10.0f * x) * std::sin((x * d - e.phase) * TwoPi / e.period) + 1.0f;
}

// The classic equation measures x in half-durations but multiplies by the full duration
// inside the sine; kept as is so authored timings look the way they were tuned.
float InOutElastic(float x, float d, float amplitude, float period) {
  if (x == 0.0f) return 0.0f;
  x *= 2.0f;
  if (x == 2.0f) return 1.0f;
  const Elastic e = MakeElastic(amplitude, period != 0.0f ? period : d * (0.3f * 1.5f));
  x -= 1.0f;
  const float wave = std::sin((x * d - e.phase) * TwoPi / e.period);
  if (x < 0.0f) return -0.5f * (e.amplitude * std::exp2(10.0f * x) * wave);
  return e.amplitude * std::exp2(-10.0f * x) * wave * 0.5f + 1.0f;
}

// Both halves meet at 0.5. x = 0.25 gives 0.5 * 2^-5 = 0.015625, and x = 0.75 gives 1 - 0.015625.
float InOutExpo(float x) {
  if (x == 0.0f) return 0.0f;
  if (x == 1.0f) return 1.0f;
  x *= 2.0f;
  if (x < 1.0f) return 0.5f * std::exp2(10.0f * (x - 1.0f));
  return 0.5f * (2.0f - std::exp2(-10.0f * (x - 1.0f)));
}

// Polynomial eases of the given power: In = x^n, Out mirrors it, InOut joins both halves.
float InPower(float x, int n) { return std::pow(x, static_cast<float>(n)); }
float OutPower(float x, int n) { return 1.0f - std::pow(1.0f - x, static_cast<float>(n)); }
// With n = 2, x = 0.25 gives 0.5 * 0.5^2 = 0.125 and x = 0.75 gives 0.5 * 0.75 + 0.5 = 0.875.
float InOutPower(float x, int n) {
  x *= 2.0f;
  if (x < 1.0f) return 0.5f * std::pow(x, static_cast<float>(n));
  return 0.5f * OutPower(x - 1.0f, n) + 0.5f;
}

}  // namespace

float Evaluate(Ease ease, float elapsed, float duration, float overshootOrAmplitude, float period) {
  if (duration <= 0.0f) return 1.0f;
  const float x = elapsed / duration;
  switch (ease) {
    case Ease::Linear: return x;
    case Ease::InSine: return 1.0f - std::cos(x * HalfPi);
    case Ease::OutSine: return std::sin(x * HalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(Pi * x) - 1.0f);
    case Ease::InQuad: return x * x;
    // Equals 1 - (1 - x)^2, so x = 0.5 gives 0.75.
    case Ease::OutQuad: return -x * (x - 2.0f);
    case Ease::InOutQuad: return InOutPower(x, 2);
    case Ease::InCubic: return x * x * x;
    case Ease::OutCubic: return OutPower(x, 3);
    case Ease::InOutCubic: return InOutPower(x, 3);
    case Ease::InQuart: return InPower(x, 4);
    case Ease::OutQuart: return OutPower(x, 4);
    case Ease::InOutQuart: return InOutPower(x, 4);
    case Ease::InQuint: return InPower(x, 5);
    case Ease::OutQuint: return OutPower(x, 5);
    case Ease::InOutQuint: return InOutPower(x, 5);
    // Without the test, x = 0 would give 2^-10 and the value would start with a small jump.
    case Ease::InExpo: return x == 0.0f ? 0.0f : std::exp2(10.0f * (x - 1.0f));
    case Ease::OutExpo: return x == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * x);
    case Ease::InOutExpo: return InOutExpo(x);
    case Ease::InCirc: return 1.0f - SafeSqrt(1.0f - x * x);
    case Ease::OutCirc: return SafeSqrt(1.0f - (x - 1.0f) * (x - 1.0f));
    case Ease::InOutCirc: {
      const float y = x * 2.0f;
      if (y < 1.0f) return -0.5f * (SafeSqrt(1.0f - y * y) - 1.0f);
      return 0.5f * (SafeSqrt(1.0f - (y - 2.0f) * (y - 2.0f)) + 1.0f);
    }
    case Ease::InElastic: return InElastic(x, duration, overshootOrAmplitude, period);
    case Ease::OutElastic: return OutElastic(x, duration, overshootOrAmplitude, period);
    case Ease::InOutElastic: return InOutElastic(x, duration, overshootOrAmplitude, period);
    case Ease::InBack: return InBack(x, overshootOrAmplitude);
    case Ease::OutBack: return OutBack(x, overshootOrAmplitude);
    case Ease::InOutBack: return InOutBack(x, overshootOrAmplitude);
    case Ease::InBounce: return InBounce(x);
    case Ease::OutBounce: return OutBounce(x);
    case Ease::InOutBounce: return InOutBounce(x);
  }
  // Reached only by a value outside the enumeration, which is treated as linear.
  return x;
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& [ease, easeName] : Names) {
    if (easeName == name) return ease;
  }
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  // A negative value turns into a huge index here, so the one comparison rejects both ends.
  const auto index = static_cast<size_t>(ease);
  return index < Names.size() ? Names[index].second : std::string_view{};
}

}  // namespace engine
