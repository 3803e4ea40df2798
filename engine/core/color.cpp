/*
 * Blends colours, converts them between RGB and HSV, and parses hex text. Both HSV conversions cut
 * the hue circle into six equal sectors: one adds a sector offset to a channel difference, the
 * other picks the channel order by sector. Failed parsing travels up as nullopt from digit to
 * channel to colour.
 */
#include "engine/core/color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// Two hex digits as a 0..1 channel.
std::optional<float> HexChannel(std::string_view pair) {
  // Reads two characters unchecked; FromHex has tested the length before it cuts the pairs.
  const std::optional<int> high = HexDigit(pair[0]);
  const std::optional<int> low = HexDigit(pair[1]);
  if (!high || !low) return std::nullopt;
  // "80" gives 8 * 16 + 0 = 128, so about 0.502; "FF" gives exactly 1.
  return static_cast<float>(*high * 16 + *low) / 255.0f;
}

}  // namespace

Color Color::Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

Color Color::LerpUnclamped(Color from, Color to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

void Color::RGBToHSV(Color color, float& h, float& s, float& v) {
  const float maxChannel = std::max({color.r, color.g, color.b});
  const float minChannel = std::min({color.r, color.g, color.b});
  const float chroma = maxChannel - minChannel;
  v = maxChannel;
  // Black has no maximum to divide by, so its saturation is set to 0.
  s = maxChannel > 0.0f ? chroma / maxChannel : 0.0f;
  if (chroma <= 0.0f) {
    h = 0.0f;  // grey: hue is meaningless, 0 keeps round trips stable
    return;
  }
  float sixths;
  // Exact comparison works because maxChannel is a copy of one of the channels. Ties take the
  // earlier branch: yellow (1, 1, 0) gives sixths = 1, hue 1/6.
  if (maxChannel == color.r) {
    sixths = (color.g - color.b) / chroma;
  } else if (maxChannel == color.g) {
    sixths = 2.0f + (color.b - color.r) / chroma;
  } else {
    sixths = 4.0f + (color.r - color.g) / chroma;
  }
  h = sixths / 6.0f;
  // Only the red branch goes negative: magenta (1, 0, 1) gives -1 sixth, which wraps to 5/6.
  if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
  s = Clamp01(s);
  v = Clamp01(v);
  // A non-finite hue would make the sector cast undefined; treat it as red.
  const float wrapped = std::isfinite(h) ? h - std::floor(h) : 0.0f;
  const float sixths = wrapped * 6.0f;
  // A tiny negative hue can round to wrapped = 1, so sixths = 6; capped at sector 5, f becomes 1
  // and the result is still red.
  const int sector = std::min(static_cast<int>(sixths), 5);
  const float f = sixths - static_cast<float>(sector);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

std::optional<Color> Color::FromHex(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha starts at 1, so six digits, which fill three channels, give an opaque colour.
  float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const size_t count = (text.size() - 1) / 2;
  for (size_t i = 0; i < count; ++i) {
    const std::optional<float> channel = HexChannel(text.substr(1 + 2 * i, 2));
    if (!channel) return std::nullopt;
    channels[i] = *channel;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
