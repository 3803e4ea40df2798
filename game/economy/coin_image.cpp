#include "game/economy/coin_image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace game {
namespace {

// Coin space: the coin is the unit disc, y up, so "top left" reads as it does on screen.
constexpr float kRimInner = 0.86f;
constexpr float kGrooveInner = 0.80f;
constexpr float kStarOuter = 0.50f;
constexpr float kStarInner = 0.21f;
constexpr int kSamplesPerAxis = 4;
const glm::vec2 kLight = glm::normalize(glm::vec2(-0.6f, 0.8f));
// The raised star casts its shadow away from the light.
constexpr glm::vec2 kShadowOffset{0.05f, -0.05f};
constexpr glm::vec2 kHighlightCentre{-0.34f, 0.40f};

constexpr glm::vec3 kRimDark{0.62f, 0.36f, 0.04f};
constexpr glm::vec3 kRimLight{1.00f, 0.86f, 0.36f};
constexpr glm::vec3 kGroove{0.55f, 0.32f, 0.04f};
constexpr glm::vec3 kFaceDark{0.93f, 0.62f, 0.10f};
constexpr glm::vec3 kFaceLight{1.00f, 0.84f, 0.28f};
constexpr glm::vec3 kStarDark{0.96f, 0.70f, 0.16f};
constexpr glm::vec3 kStarLight{1.00f, 0.96f, 0.64f};
constexpr glm::vec3 kWhite{1.0f, 1.0f, 1.0f};

using Star = std::array<glm::vec2, 10>;

// A five-pointed star, one tip straight up.
Star MakeStar() {
  Star star{};
  for (size_t k = 0; k < star.size(); ++k) {
    const float angle = std::numbers::pi_v<float> * (0.5f + static_cast<float>(k) / 5.0f);
    const float radius = k % 2 == 0 ? kStarOuter : kStarInner;
    star[k] = radius * glm::vec2(std::cos(angle), std::sin(angle));
  }
  return star;
}

// Even-odd crossing test.
bool Inside(const Star& star, glm::vec2 p) {
  bool inside = false;
  for (size_t i = 0, j = star.size() - 1; i < star.size(); j = i++) {
    const glm::vec2 a = star[i];
    const glm::vec2 b = star[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// How much a direction faces the light, 0 (away) to 1 (towards).
float Lit(glm::vec2 direction) {
  const float length = glm::length(direction);
  return length > 0.0f ? 0.5f + 0.5f * glm::dot(direction / length, kLight) : 0.5f;
}

// The parts of the coin, each shaded smoothly inside: a pixel wholly inside one part needs
// one sample, a pixel an edge crosses is sampled 4 x 4 times.
enum class Part { Outside, Rim, Groove, Face, Emblem, Shadow };

Part PartAt(const Star& star, glm::vec2 p) {
  const float r2 = glm::dot(p, p);
  if (r2 > 1.0f) return Part::Outside;
  if (r2 > kRimInner * kRimInner) return Part::Rim;
  if (r2 > kGrooveInner * kGrooveInner) return Part::Groove;
  if (Inside(star, p)) return Part::Emblem;
  if (Inside(star, p - kShadowOffset)) return Part::Shadow;
  return Part::Face;
}

glm::vec3 Shade(Part part, glm::vec2 p) {
  switch (part) {
    case Part::Outside:
    case Part::Rim:
      return glm::mix(kRimDark, kRimLight, Lit(p));
    case Part::Groove:
      return kGroove;
    case Part::Emblem:
    case Part::Face:
    case Part::Shadow:
      break;
  }
  glm::vec3 rgb = glm::mix(kFaceDark, kFaceLight, std::clamp(0.5f + 0.6f * glm::dot(p, kLight), 0.0f, 1.0f));
  if (part == Part::Emblem) rgb = glm::mix(kStarDark, kStarLight, Lit(p));
  if (part == Part::Shadow) rgb *= 0.8f;
  const glm::vec2 h = p - kHighlightCentre;
  return glm::mix(rgb, kWhite, 0.35f * std::exp(-glm::dot(h, h) / 0.05f));
}

uint8_t Byte(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

struct Pixel {
  glm::vec3 Rgb{0.0f};
  float Coverage = 0.0f;
};

// Pixel (column, row) of an n-pixel image spans [column, column + 1] / n; u, v pick a point
// inside it (0..1 each).
glm::vec2 CoinPoint(int column, int row, float u, float v, int n) {
  const float x = (static_cast<float>(column) + u) / static_cast<float>(n);
  const float y = (static_cast<float>(row) + v) / static_cast<float>(n);
  return {2.0f * x - 1.0f, 1.0f - 2.0f * y};  // first row at the top
}

Pixel Sample(const Star& star, int column, int row, int n) {
  const glm::vec2 centre = CoinPoint(column, row, 0.5f, 0.5f, n);
  const Part part = PartAt(star, centre);
  bool uniform = true;
  for (const glm::vec2 corner : {glm::vec2(0.0f), glm::vec2(1.0f, 0.0f), glm::vec2(0.0f, 1.0f), glm::vec2(1.0f)})
    uniform = uniform && PartAt(star, CoinPoint(column, row, corner.x, corner.y, n)) == part;
  if (uniform) return part == Part::Outside ? Pixel{} : Pixel{Shade(part, centre), 1.0f};
  Pixel pixel;
  for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
    for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
      const glm::vec2 p = CoinPoint(column, row, (static_cast<float>(sx) + 0.5f) / kSamplesPerAxis,
                                    (static_cast<float>(sy) + 0.5f) / kSamplesPerAxis, n);
      const Part at = PartAt(star, p);
      if (at == Part::Outside) continue;
      pixel.Rgb += Shade(at, p);
      pixel.Coverage += 1.0f;
    }
  }
  if (pixel.Coverage > 0.0f) pixel.Rgb /= pixel.Coverage;
  pixel.Coverage /= static_cast<float>(kSamplesPerAxis * kSamplesPerAxis);
  return pixel;
}

}  // namespace

std::shared_ptr<const engine::Texture> CoinImage::Make(int size) {
  const int n = std::max(size, 1);
  const Star star = MakeStar();
  std::vector<uint8_t> rgba(static_cast<size_t>(n) * static_cast<size_t>(n) * 4, 0);
  for (int row = 0; row < n; ++row) {
    for (int column = 0; column < n; ++column) {
      const Pixel sample = Sample(star, column, row, n);
      // See-through pixels keep the rim's colour, so that filtering at the edge blends gold
      // into the background rather than a dark fringe.
      const glm::vec3 rgb = sample.Coverage > 0.0f ? sample.Rgb : kRimDark;
      uint8_t* pixel = &rgba[(static_cast<size_t>(row) * static_cast<size_t>(n) + static_cast<size_t>(column)) * 4];
      pixel[0] = Byte(rgb.x);
      pixel[1] = Byte(rgb.y);
      pixel[2] = Byte(rgb.z);
      pixel[3] = Byte(sample.Coverage);
    }
  }
  return engine::Texture::FromPixels(n, n, std::move(rgba));
}

}  // namespace game
