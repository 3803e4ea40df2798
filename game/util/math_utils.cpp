#include "game/util/math_utils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/runtime/time.h"
#include "engine/ui/ui_text.h"

namespace game {
namespace {

// [SECTION] number texts

// Magnitude of a 64-bit value without overflowing on the most negative one.
uint64_t Magnitude(int64_t value) {
  return value < 0 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// The pattern "#,0": digits grouped in threes by commas, a minus sign in front.
std::string Grouped(int64_t value) {
  const std::string digits = std::to_string(Magnitude(value));
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (value < 0) out.push_back('-');
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

const std::array<std::string, MathUtils::kStringNumberCount>& StringNumbers() {
  static const std::array<std::string, MathUtils::kStringNumberCount> table = [] {
    std::array<std::string, MathUtils::kStringNumberCount> texts;
    for (int i = 0; i < MathUtils::kStringNumberCount; ++i) texts[static_cast<size_t>(i)] = std::to_string(i);
    return texts;
  }();
  return table;
}

// Shortest round-trip digits and decimal exponent of a finite float, from the library's
// shortest scientific form ("2.6e+00" -> digits "26", exponent 0).
struct ShortestDigits {
  bool Negative = false;
  std::string Digits;
  int Exponent = 0;  // the first digit stands for 10^Exponent
};

ShortestDigits Shortest(float value) {
  std::array<char, 48> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
  const std::string_view text(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
  ShortestDigits out;
  size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    out.Negative = true;
    ++i;
  }
  for (; i < text.size() && text[i] != 'e'; ++i)
    if (text[i] != '.') out.Digits.push_back(text[i]);
  if (i < text.size()) {
    const char* begin = text.data() + i + 1;
    if (*begin == '+') ++begin;
    std::from_chars(begin, text.data() + text.size(), out.Exponent);
  }
  return out;
}

// [SECTION] angles

// (b - a) brought into (-180, 180].
float DeltaAngle(float a, float b) {
  float d = (b - a) - 360.0f * std::floor((b - a) / 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

bool Outside(float angle, float min, float max) { return angle < min || angle > max; }

float NearerBound(float angle, float min, float max) {
  return std::abs(DeltaAngle(angle, min)) < std::abs(DeltaAngle(angle, max)) ? min : max;
}

}  // namespace

// Bands, tried in order, with integer division (so the ".#" of "0.#" never shows a digit):
//   >= 100,000,000   millions, grouped, "M"     1,234,567,890 -> "1,234M"
//   >=  10,000,000   millions, "M"              12,345,678    -> "12M"
//   >=     100,000   thousands, grouped, "K"    1,234,567     -> "1,234K"
//   >=      10,000   thousands, "K"             12,345        -> "12K"
//   otherwise (negative numbers too), grouped   9,999 / -5,000
std::string MathUtils::FormatNumber(int64_t num) {
  if (num >= 100'000'000) return Grouped(num / 1'000'000) + "M";
  if (num >= 10'000'000) return std::to_string(num / 1'000'000) + "M";
  if (num >= 100'000) return Grouped(num / 1000) + "K";
  if (num >= 10'000) return std::to_string(num / 1000) + "K";
  return Grouped(num);
}

std::string MathUtils::FormatNumber(int32_t num) { return FormatNumber(static_cast<int64_t>(num)); }

std::string MathUtils::GetStringNumber(int32_t i) {
  if (i >= 0 && i < kStringNumberCount) return StringNumbers()[static_cast<size_t>(i)];
  return std::to_string(i);
}

std::string MathUtils::FormatD2(int64_t value) {
  return fmt::format("{}{:02}", value < 0 ? "-" : "", Magnitude(value));
}

// The general format of a float's shortest digits: plain decimals while the point falls
// within max(7, digit count) places of the first digit and no more than 4 places before it
// (0.0001), otherwise one digit, the rest after a point, "E", a sign and at least two
// exponent digits. Infinities and NaN read "Infinity", "-Infinity", "NaN".
std::string MathUtils::FormatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  const ShortestDigits s = Shortest(value);
  const int digitCount = static_cast<int>(s.Digits.size());
  const int point = s.Exponent + 1;  // digits before the decimal point
  std::string out = s.Negative ? "-" : "";
  if (point > std::max(7, digitCount) || point < -3) {
    out += s.Digits.substr(0, 1);
    if (digitCount > 1) out += "." + s.Digits.substr(1);
    out += fmt::format("E{}{:02}", s.Exponent < 0 ? '-' : '+', std::abs(s.Exponent));
  } else if (point <= 0) {
    out += "0." + std::string(static_cast<size_t>(-point), '0') + s.Digits;
  } else if (point >= digitCount) {
    out += s.Digits + std::string(static_cast<size_t>(point - digitCount), '0');
  } else {
    out += s.Digits.substr(0, static_cast<size_t>(point)) + "." + s.Digits.substr(static_cast<size_t>(point));
  }
  return out;
}

// [SECTION] count-up label

// Interpolated in doubles, not floats: a float loses whole coins above 16,777,216 and can round
// an amount near the 64-bit limit past it. The result stays between the two amounts.
int64_t MathUtils::CountedAmount(int64_t startMoneyValue, int64_t endMoneyValue, float t, float duration) {
  if (!(duration > 0.0f)) return endMoneyValue;
  const double fraction = std::clamp(static_cast<double>(t) / static_cast<double>(duration), 0.0, 1.0);
  const double start = static_cast<double>(startMoneyValue);
  const double value = start + (static_cast<double>(endMoneyValue) - start) * fraction;
  const double low = static_cast<double>(std::min(startMoneyValue, endMoneyValue));
  const double high = static_cast<double>(std::max(startMoneyValue, endMoneyValue));
  const double clamped = std::clamp(std::trunc(value), low, high);
  // A double that rounded up to 2^63 (from INT64_MAX) must not be converted as is.
  if (clamped >= 9223372036854775807.0) return std::max(startMoneyValue, endMoneyValue);
  return static_cast<int64_t>(clamped);
}

engine::Routine MathUtils::MoneyCounter(int64_t startMoneyValue, int64_t endMoneyValue, TextSink text, float duration,
                                        std::string preString) {
  float t = 0.0f;
  while (t < duration) {
    if (!text(preString + FormatNumber(CountedAmount(startMoneyValue, endMoneyValue, t, duration)))) co_return;
    co_await engine::NextFrame();
    t += engine::Time::DeltaTime();
  }
  text(preString + FormatNumber(endMoneyValue));
}

engine::Routine MathUtils::MoneyCounter(int64_t startMoneyValue, int64_t endMoneyValue,
                                        engine::Ref<engine::UiText> text, float duration, std::string preString) {
  TextSink sink = [text](const std::string& value) {
    engine::UiText* label = text.Get();
    if (label) label->Text = value;
    return label != nullptr;
  };
  return MoneyCounter(startMoneyValue, endMoneyValue, std::move(sink), duration, std::move(preString));
}

// [SECTION] general helpers

std::string MathUtils::ToRoman(int number) {
  if (number < 0 || number > 3999) throw std::out_of_range("insert value betwheen 1 and 3999");
  static constexpr std::array<std::pair<int, const char*>, 13> kNumerals{{
      {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
      {40, "XL"}, {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"},
  }};
  std::string out;
  for (const auto& [value, letters] : kNumerals) {
    while (number >= value) {
      out += letters;
      number -= value;
    }
  }
  return out;
}

glm::vec2 MathUtils::PosAtCircle(glm::vec2 center, float radius, float angle) {
  const float a = angle * std::numbers::pi_v<float> / 180.0f;
  return center + radius * glm::vec2(std::cos(a), std::sin(a));
}

float MathUtils::Map(float x, float in_min, float in_max, float out_min, float out_max) {
  if (in_max == in_min) return out_min;
  return (x - in_min) * (out_max - out_min) / (in_max - in_min) + out_min;
}

float MathUtils::ClampAngle(float angle, float min, float max) {
  if (min < 0.0f && max > 0.0f && Outside(angle, min, max)) {
    angle -= 360.0f;
    if (Outside(angle, min, max)) return NearerBound(angle, min, max);
  } else if (min > 0.0f && Outside(angle, min, max)) {
    angle += 360.0f;
    if (Outside(angle, min, max)) return NearerBound(angle, min, max);
  }
  return std::max(min, std::min(angle, max));
}

int MathUtils::Mod(int x, int m) {
  if (m == 0) {
    engine::Log::Error("MathUtils.Mod: modulus 0 for {}; answering 0", x);
    return 0;
  }
  // In 64 bits: x % m + m overflows 32 bits for large m, and INT_MIN % -1 traps.
  const int64_t wide = ((static_cast<int64_t>(x) % m) + m) % m;
  return static_cast<int>(wide);
}

glm::vec3 MathUtils::RandomNavSphere(glm::vec3 origin, float dist, [[maybe_unused]] uint32_t layermask) {
  return origin + engine::Random::InsideUnitSphere() * dist;
}

glm::vec3 MathUtils::RandomWanderPoint(glm::vec3 pos, float radius) {
  const glm::vec3 offset = engine::Random::InsideUnitSphere() * radius;
  return pos + glm::vec3(offset.x, 0.0f, offset.z);
}

double MathUtils::DateTimeToUnixTimestamp(const DateTime& dateTime) {
  return static_cast<double>(dateTime.Ticks() - DateTime::kUnixEpochTicks) / 1e7;
}

}  // namespace game
