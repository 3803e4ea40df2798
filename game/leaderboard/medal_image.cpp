#include "game/leaderboard/medal_image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace game {
namespace {

// Medal space: the image spans -1..1 both ways, y up. The disc sits a little high so the
// ribbon tails show below it.
constexpr glm::vec2 kDiscCentre{0.0f, 0.12f};
constexpr float kDiscRadius = 0.78f;
constexpr float kRimInner = 0.64f;
constexpr int kSamplesPerAxis = 4;
const glm::vec2 kLight = glm::normalize(glm::vec2(-0.6f, 0.8f));

enum class Part { Outside, Ribbon, RibbonShade, Rim, Face };

// A ribbon tail: a band from under the disc down and out to one side.
bool InTail(glm::vec2 p, float side) {
  constexpr float kHalfWidth = 0.2f;
  const glm::vec2 from(0.12f * side, 0.0f);
  const glm::vec2 to(0.5f * side, -0.95f);
  const float length = glm::length(to - from);
  const glm::vec2 along = (to - from) / length;
  const glm::vec2 d = p - from;
  const float t = glm::dot(d, along);
  const float across = std::abs(along.x * d.y - along.y * d.x);
  // The end is cut in a V: the middle of the band stops short of its edges.
  return t >= 0.0f && across <= kHalfWidth && t <= length - kHalfWidth + across;
}

Part PartAt(glm::vec2 p) {
  const float r = glm::length(p - kDiscCentre);
  if (r <= kRimInner) return Part::Face;
  if (r <= kDiscRadius) return Part::Rim;
  if (InTail(p, -1.0f)) return Part::Ribbon;
  if (InTail(p, 1.0f)) return Part::RibbonShade;
  return Part::Outside;
}

glm::vec3 Rgb(engine::Color c) { return {c.r, c.g, c.b}; }

// How much a direction faces the light, 0 (away) to 1 (towards).
float Lit(glm::vec2 direction) {
  const float length = glm::length(direction);
  return length > 0.0f ? 0.5f + 0.5f * glm::dot(direction / length, kLight) : 0.5f;
}

glm::vec3 Shade(Part part, glm::vec2 p, glm::vec3 metal, glm::vec3 ribbon) {
  const glm::vec3 dark = metal * 0.62f;
  const glm::vec3 light = glm::mix(metal, glm::vec3(1.0f), 0.45f);
  switch (part) {
    case Part::Ribbon: return ribbon;
    case Part::RibbonShade: return ribbon * 0.8f;
    case Part::Rim: return glm::mix(dark, light, Lit(p - kDiscCentre));
    case Part::Face: return glm::mix(metal * 0.85f, metal, std::clamp(0.5f + 0.6f * glm::dot(p - kDiscCentre, kLight), 0.0f, 1.0f));
    case Part::Outside: break;
  }
  return dark;
}

uint8_t Byte(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

glm::vec2 MedalPoint(int column, int row, float u, float v, int n) {
  const float x = (static_cast<float>(column) + u) / static_cast<float>(n);
  const float y = (static_cast<float>(row) + v) / static_cast<float>(n);
  return {2.0f * x - 1.0f, 1.0f - 2.0f * y};  // first row at the top
}

struct Pixel {
  glm::vec3 Rgb{0.0f};
  float Coverage = 0.0f;
};

// A pixel wholly inside one part is shaded once; one an edge crosses is sampled 4 x 4.
Pixel Sample(int column, int row, int n, glm::vec3 metal, glm::vec3 ribbon) {
  const glm::vec2 centre = MedalPoint(column, row, 0.5f, 0.5f, n);
  const Part part = PartAt(centre);
  bool uniform = true;
  for (const glm::vec2 corner : {glm::vec2(0.0f), glm::vec2(1.0f, 0.0f), glm::vec2(0.0f, 1.0f), glm::vec2(1.0f)})
    uniform = uniform && PartAt(MedalPoint(column, row, corner.x, corner.y, n)) == part;
  if (uniform) return part == Part::Outside ? Pixel{} : Pixel{Shade(part, centre, metal, ribbon), 1.0f};
  Pixel pixel;
  for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
    for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
      const glm::vec2 p = MedalPoint(column, row, (static_cast<float>(sx) + 0.5f) / kSamplesPerAxis,
                                     (static_cast<float>(sy) + 0.5f) / kSamplesPerAxis, n);
      const Part at = PartAt(p);
      if (at == Part::Outside) continue;
      pixel.Rgb += Shade(at, p, metal, ribbon);
      pixel.Coverage += 1.0f;
    }
  }
  if (pixel.Coverage > 0.0f) pixel.Rgb /= pixel.Coverage;
  pixel.Coverage /= static_cast<float>(kSamplesPerAxis * kSamplesPerAxis);
  return pixel;
}

}  // namespace

std::shared_ptr<const engine::Texture> MedalImage::Make(engine::Color metal, engine::Color ribbon, int size) {
  const int n = std::max(size, 1);
  const glm::vec3 metalRgb = Rgb(metal);
  const glm::vec3 ribbonRgb = Rgb(ribbon);
  std::vector<uint8_t> rgba(static_cast<size_t>(n) * static_cast<size_t>(n) * 4, 0);
  for (int row = 0; row < n; ++row) {
    for (int column = 0; column < n; ++column) {
      const Pixel sample = Sample(column, row, n, metalRgb, ribbonRgb);
      // See-through pixels keep the rim's dark tone, so filtering at the edge does not fringe.
      const glm::vec3 rgb = sample.Coverage > 0.0f ? sample.Rgb : metalRgb * 0.62f;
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
