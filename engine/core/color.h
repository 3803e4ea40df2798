#pragma once
// Color: the engine's RGBA colour value (linear floats, 0..1 per channel by convention,
// not enforced so that tinted or over-bright colours survive arithmetic), with lerps,
// HSV conversion and parsing of "#RRGGBB" / "#RRGGBBAA" texts from content files.

#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}
  constexpr explicit Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

  bool operator==(const Color&) const = default;

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr glm::vec4 ToVec4() const { return {r, g, b, a}; }

  // t is clamped to 0..1, so overshooting eases cannot push a colour past its ends.
  static Color Lerp(Color from, Color to, float t);
  static Color LerpUnclamped(Color from, Color to, float t);

  // Hue, saturation and value all in 0..1; alpha is not part of HSV and is dropped.
  static void RGBToHSV(Color color, float& h, float& s, float& v);
  // Hue wraps (1.25 is 0.25) so hue-cycling code can just keep adding; s and v are clamped.
  // The result is opaque.
  static Color HSVToRGB(float h, float s, float v);

  // "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case; anything else is nullopt.
  static std::optional<Color> FromHex(std::string_view text);

  static const Color White;
  static const Color Black;
  static const Color Clear;
  static const Color Red;
  static const Color Green;
  static const Color Blue;
  static const Color Yellow;
  static const Color Cyan;
  static const Color Magenta;
  static const Color Gray;
};

inline constexpr Color Color::White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::Blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Yellow{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::Cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1.0f};

// Per-channel arithmetic, alpha included: tints multiply, fades scale.
constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(Color x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
constexpr Color operator*(float k, Color x) { return x * k; }

}  // namespace engine
