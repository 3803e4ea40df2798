/*
 * Draws each icon by evaluating shape formulas at every pixel of a 128 by 128 grid. A shape is a
 * function from a point to a signed distance. Icon turns that distance into coverage and merges it
 * into one alpha buffer through Add, Cut or Dim, and Texture() finally writes the buffer out as
 * white pixels with that alpha. Steps apply in call order, so a Cut or Dim affects only what was
 * painted before it. Every call to an icon function repaints from scratch.
 */
#include "game/scenes/ui_icons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace game {
namespace {

constexpr int kSize = 128;
constexpr float kPi = std::numbers::pi_v<float>;

// [SECTION] shapes as signed distances in icon space (the picture spans -1..1, y up;
// negative inside)

float Circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

float Ring(glm::vec2 p, glm::vec2 c, float r, float width) { return std::abs(glm::length(p - c) - r) - width * 0.5f; }

// A ring kept between two angles (degrees, counter-clockwise from +x, from < to).
float Arc(glm::vec2 p, glm::vec2 c, float r, float width, float from, float to) {
  const glm::vec2 d = p - c;
  // atan2 gives -180 to 180, and the loop only raises the angle, so `from` should not be below
  // -180. For an arc from 100 to 400, a point at 40 degrees becomes 400 and is kept, while one at
  // 70 becomes 430 and is dropped.
  float angle = std::atan2(d.y, d.x) * 180.0f / kPi;
  while (angle < from) angle += 360.0f;
  // A distance of 1 is far more than a pixel, so dropped points get no coverage and the arc's ends
  // are cut straight, without rounding or smoothing.
  return angle <= to ? Ring(p, c, r, width) : 1.0f;
}

float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half) {
  const glm::vec2 q = glm::abs(p - c) - half;
  // The first term is the distance to the nearest edge or corner for points outside, the second
  // the negative depth for points inside; one of them is always zero.
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width) {
  const glm::vec2 ab = b - a;
  // Clamping t holds the nearest point between a and b, which gives the line round ends. The two
  // ends must differ, or this divides zero by zero.
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t)) - width * 0.5f;
}

// A convex polygon, corners counter-clockwise.
float Polygon(glm::vec2 p, std::initializer_list<glm::vec2> corners) {
  float d = -1e9f;
  const glm::vec2* points = corners.begin();
  const size_t n = corners.size();
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 a = points[i];
    const glm::vec2 b = points[(i + 1) % n];
    const glm::vec2 edge = glm::normalize(b - a);
    // Turning the edge a quarter clockwise points it outward only for counter-clockwise corners;
    // the opposite order would flip every side. Two equal neighbouring corners would leave an edge
    // with no direction to normalize.
    const glm::vec2 outward{edge.y, -edge.x};
    // The largest distance over all sides wins, so a point is inside only when it is behind every
    // edge.
    d = std::max(d, glm::dot(p - a, outward));
  }
  return d;
}

// Turns the sample point clockwise, which makes the shape drawn from it appear turned
// counter-clockwise by the same angle.
glm::vec2 Turn(glm::vec2 p, float degrees) {
  const float a = degrees * kPi / 180.0f;
  return {p.x * std::cos(a) + p.y * std::sin(a), -p.x * std::sin(a) + p.y * std::cos(a)};
}

// [SECTION] painting

// The coverage of each pixel, built up shape by shape and turned into white pixels at the end.
class Icon {
 public:
  // Paints where the shape is (anti-aliased over one pixel).
  template <class Shape>
  Icon& Add(Shape shape) {
    // Taking the maximum instead of a sum keeps overlapping shapes from exceeding full coverage.
    return Each([&](float& a, float cover) { a = std::max(a, cover); }, shape);
  }
  // Clears where the shape is.
  template <class Shape>
  Icon& Cut(Shape shape) {
    return Each([&](float& a, float cover) { a = std::min(a, 1.0f - cover); }, shape);
  }
  // Lets the shape show through at `keep` of its strength (an engraving).
  template <class Shape>
  Icon& Dim(Shape shape, float keep) {
    // With keep 0.55 a fully covered pixel drops from 1 to 0.55. Two Dims over the same pixel
    // multiply.
    return Each([&](float& a, float cover) { a *= 1.0f - cover * (1.0f - keep); }, shape);
  }

  std::shared_ptr<const engine::Texture> Texture() const {
    // Filling with 255 makes the colour white even where alpha stays 0, so blending neighbouring
    // pixels brings in no dark fringe.
    std::vector<uint8_t> rgba(static_cast<size_t>(kSize * kSize * 4), 255);
    for (size_t i = 0; i < alpha_.size(); ++i) rgba[i * 4 + 3] = static_cast<uint8_t>(std::lround(alpha_[i] * 255.0f));
    return engine::Texture::FromPixels(kSize, kSize, std::move(rgba));
  }

 private:
  template <class Apply, class Shape>
  Icon& Each(Apply apply, Shape shape) {
    const float pixelsPerUnit = kSize * 0.5f;
    for (int row = 0; row < kSize; ++row) {
      for (int x = 0; x < kSize; ++x) {
        // First row at the top: y runs down the rows.
        const glm::vec2 p{(x + 0.5f) / pixelsPerUnit - 1.0f, 1.0f - (row + 0.5f) / pixelsPerUnit};
        // Scales the distance to pixels, 64 to a unit. A pixel centre on the outline gets 0.5,
        // half a pixel inside gets 1 and half a pixel outside gets 0.
        const float cover = std::clamp(0.5f - shape(p) * pixelsPerUnit, 0.0f, 1.0f);
        apply(alpha_[static_cast<size_t>(row * kSize + x)], cover);
      }
    }
    return *this;
  }

  std::vector<float> alpha_ = std::vector<float>(static_cast<size_t>(kSize * kSize), 0.0f);
};

}  // namespace

std::shared_ptr<const engine::Texture> UiIcons::Gear() {
  Icon icon;
  icon.Add([](glm::vec2 p) { return Circle(p, {0, 0}, 0.6f); });
  for (int tooth = 0; tooth < 8; ++tooth)
    icon.Add([tooth](glm::vec2 p) { return Box(Turn(p, 45.0f * tooth), {0.0f, 0.68f}, {0.13f, 0.2f}); });
  icon.Cut([](glm::vec2 p) { return Circle(p, {0, 0}, 0.26f); });
  return icon.Texture();
}

std::shared_ptr<const engine::Texture> UiIcons::Restart() {
  Icon icon;
  icon.Add([](glm::vec2 p) { return Arc(p, {0, 0}, 0.58f, 0.18f, 100.0f, 400.0f); });
  // The head at the arc's open end, pointing on round the circle.
  const float a = 100.0f * kPi / 180.0f;
  const glm::vec2 at{0.58f * std::cos(a), 0.58f * std::sin(a)};
  const glm::vec2 radial{std::cos(a), std::sin(a)};
  // The radial direction turned a quarter clockwise. The arc leaves 40 to 100 degrees open, so
  // from its end at 100 the head points into that opening.
  const glm::vec2 along{radial.y, -radial.x};
  icon.Add([=](glm::vec2 p) {
    return Polygon(p, {at + along * 0.34f, at - along * 0.06f + radial * 0.28f, at - along * 0.06f - radial * 0.28f});
  });
  return icon.Texture();
}

std::shared_ptr<const engine::Texture> UiIcons::Home() {
  Icon icon;
  // The walls reach up to 0.04, just past the roof's base at 0.02, so no seam shows. The door goes
  // down to -0.78, below the walls' foot at -0.76, so it is open at the bottom.
  icon.Add([](glm::vec2 p) { return Polygon(p, {{-0.8f, 0.02f}, {0.8f, 0.02f}, {0.0f, 0.78f}}); })
      .Add([](glm::vec2 p) { return Box(p, {0.0f, -0.36f}, {0.5f, 0.4f}); })
      .Cut([](glm::vec2 p) { return Box(p, {0.0f, -0.52f}, {0.15f, 0.26f}); });
  return icon.Texture();
}

std::shared_ptr<const engine::Texture> UiIcons::Coin() {
  Icon icon;
  icon.Add([](glm::vec2 p) { return Circle(p, {0, 0}, 0.9f); })
      .Dim([](glm::vec2 p) { return Ring(p, {0, 0}, 0.64f, 0.1f); }, 0.55f)
      .Dim([](glm::vec2 p) { return Box(p, {0.0f, 0.0f}, {0.1f, 0.34f}); }, 0.55f);
  return icon.Texture();
}

std::shared_ptr<const engine::Texture> UiIcons::Speaker() {
  Icon icon;
  icon.Add([](glm::vec2 p) { return Box(p, {-0.5f, 0.0f}, {0.18f, 0.22f}); })
      .Add([](glm::vec2 p) { return Polygon(p, {{-0.4f, -0.22f}, {0.02f, -0.6f}, {0.02f, 0.6f}, {-0.4f, 0.22f}}); })
      .Add([](glm::vec2 p) { return Arc(p, {0.0f, 0.0f}, 0.36f, 0.12f, -50.0f, 50.0f); })
      .Add([](glm::vec2 p) { return Arc(p, {0.0f, 0.0f}, 0.66f, 0.12f, -50.0f, 50.0f); });
  return icon.Texture();
}

std::shared_ptr<const engine::Texture> UiIcons::Vibration() {
  Icon icon;
  // The absolute value turns the filled box into an outline 0.12 thick, centred on the box's edge.
  icon.Add([](glm::vec2 p) { return std::abs(Box(p, {0, 0}, {0.28f, 0.55f})) - 0.06f; })
      .Add([](glm::vec2 p) { return Box(p, {0.0f, -0.4f}, {0.08f, 0.03f}); });
  for (const float side : {-1.0f, 1.0f}) {
    icon.Add([side](glm::vec2 p) { return Segment(p, {0.5f * side, -0.28f}, {0.5f * side, 0.28f}, 0.1f); })
        .Add([side](glm::vec2 p) { return Segment(p, {0.72f * side, -0.16f}, {0.72f * side, 0.16f}, 0.1f); });
  }
  return icon.Texture();
}

std::shared_ptr<const engine::Texture> UiIcons::Padlock() {
  Icon icon;
  // The straight legs stand at the arc's radius, 0.3 to each side, and run down to -0.1, inside
  // the body whose top is at 0.08. The keyhole is cut last, once the body is there to cut.
  icon.Add([](glm::vec2 p) { return Arc(p, {0.0f, 0.2f}, 0.3f, 0.14f, 0.0f, 180.0f); })
      .Add([](glm::vec2 p) { return Segment(p, {-0.3f, 0.2f}, {-0.3f, -0.1f}, 0.14f); })
      .Add([](glm::vec2 p) { return Segment(p, {0.3f, 0.2f}, {0.3f, -0.1f}, 0.14f); })
      .Add([](glm::vec2 p) { return Box(p, {0.0f, -0.32f}, {0.52f, 0.4f}); })
      .Cut([](glm::vec2 p) { return Circle(p, {0.0f, -0.26f}, 0.1f); })
      .Cut([](glm::vec2 p) { return Box(p, {0.0f, -0.42f}, {0.04f, 0.14f}); });
  return icon.Texture();
}

std::shared_ptr<const engine::Texture> UiIcons::Heart() {
  Icon icon;
  // The triangle's top corners lie close to the lobes' outer edges, and its sides run from there
  // to the point, so the three shapes join into one outline.
  icon.Add([](glm::vec2 p) { return Circle(p, {-0.32f, 0.22f}, 0.4f); })
      .Add([](glm::vec2 p) { return Circle(p, {0.32f, 0.22f}, 0.4f); })
      .Add([](glm::vec2 p) { return Polygon(p, {{-0.7f, 0.08f}, {0.0f, -0.74f}, {0.7f, 0.08f}}); });
  return icon.Texture();
}

std::shared_ptr<const engine::Texture> UiIcons::Globe() {
  Icon icon;
  icon.Add([](glm::vec2 p) { return Ring(p, {0, 0}, 0.74f, 0.1f); })
      .Add([](glm::vec2 p) { return Ring({p.x / 0.45f, p.y}, {0, 0}, 0.74f, 0.12f) * 0.45f; })
      .Add([](glm::vec2 p) { return Segment(p, {-0.74f, 0.0f}, {0.74f, 0.0f}, 0.09f); })
      .Add([](glm::vec2 p) { return Segment(p, {0.0f, -0.74f}, {0.0f, 0.74f}, 0.09f); });
  return icon.Texture();
}

std::shared_ptr<const engine::Texture> UiIcons::Close() {
  Icon icon;
  icon.Add([](glm::vec2 p) { return Segment(p, {-0.5f, -0.5f}, {0.5f, 0.5f}, 0.2f); })
      .Add([](glm::vec2 p) { return Segment(p, {-0.5f, 0.5f}, {0.5f, -0.5f}, 0.2f); });
  return icon.Texture();
}

}  // namespace game
