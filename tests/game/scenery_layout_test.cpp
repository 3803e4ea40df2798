// Every background on every size of board, on a phone and on a tall phone, with the camera's
// own fit: nothing of the scenery stands between the camera and the board (its cells with a
// cube standing on each) or the offered group, and nothing that rises above the board's floor
// reaches into the strips the HUD and the advert banner take across the screen. Checked
// triangle by triangle in the world, so a prop moved over the board, a border turned the
// wrong way or a background placed off the board's corners shows at once.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "game/camera/screen_fit.h"
#include "game/camera/theme_changer.h"
#include "tests/game/main_scene_fixture.h"

namespace {

using engine::Rect;

struct ScreenCase {
  const char* Name;
  int Width, Height;
};

const ScreenCase kScreens[] = {{"phone 540 x 960", 540, 960}, {"tall phone 1080 x 2340", 1080, 2340}};

struct BoardCase {
  int Width, Height;
};

// The narrowest and widest boards, short and tall.
const BoardCase kBoards[] = {{4, 7}, {4, 10}, {5, 10}, {6, 9}, {7, 7}, {7, 10}};

struct Triangle {
  glm::vec3 A, B, C;
};

// Where the segment from `from` to `to` passes through the triangle, short of `to` (Möller and
// Trumbore's test).
bool Crosses(glm::vec3 from, glm::vec3 to, const Triangle& t) {
  const glm::vec3 dir = to - from;
  const glm::vec3 e1 = t.B - t.A;
  const glm::vec3 e2 = t.C - t.A;
  const glm::vec3 p = glm::cross(dir, e2);
  const float det = glm::dot(e1, p);
  if (std::abs(det) < 1e-9f) return false;
  const glm::vec3 s = from - t.A;
  const float u = glm::dot(s, p) / det;
  if (u < 0.0f || u > 1.0f) return false;
  const glm::vec3 q = glm::cross(s, e1);
  const float v = glm::dot(dir, q) / det;
  if (v < 0.0f || u + v > 1.0f) return false;
  const float along = glm::dot(e2, q) / det;
  return along > 0.0f && along < 0.999f;
}

class SceneryLayoutTest : public test::MainSceneTest {
 protected:
  static engine::Camera& Camera() { return *engine::Camera::Main(); }

  // The strips the camera fit keeps the board out of that run across the whole screen (the
  // HUD's top bar, the banner), in pixels, placed as the overlay canvas places them.
  static std::vector<Rect> Strips() {
    const glm::vec2 screen{static_cast<float>(Camera().PixelWidth()), static_cast<float>(Camera().PixelHeight())};
    const float unit = engine::Canvas::ScaleFactorFor(screen, {1080.0f, 1920.0f}, 0.5f);
    std::vector<Rect> strips;
    for (const engine::CardRect& area : engine::FindObjectOfType<game::ScreenFit>()->KeepClear) {
      const glm::vec2 low = area.AnchorMin * screen;
      const glm::vec2 high = area.AnchorMax * screen;
      const glm::vec2 size = (high - low) + area.Size * unit;
      const glm::vec2 pivot = low + (high - low) * area.Pivot + area.Position * unit;
      const Rect rect{pivot.x - area.Pivot.x * size.x, pivot.y - area.Pivot.y * size.y, size.x, size.y};
      if (rect.Width >= screen.x - 0.5f) strips.push_back(rect);
    }
    return strips;
  }

  // Points of the board a player must see: each cell's corners and middle at the floor and at
  // the height of a cube standing on it with its number, and the corners of the offered cubes.
  static std::vector<glm::vec3> MustBeSeen() {
    std::vector<glm::vec3> points;
    for (const auto& slot : TurnDriver::Board().Slots) {
      const glm::vec3 p = slot->GetTransform().Position();
      for (const float y : {0.0f, game::ScreenFit::kCubeHeight}) {
        points.push_back(p + glm::vec3(0.0f, y, 0.0f));
        for (const float x : {-1.0f, 1.0f})
          for (const float z : {-1.0f, 1.0f}) points.push_back(p + glm::vec3(x, y, z));
      }
    }
    for (const game::PlayerCube* cube : TurnDriver::Spawner().CurrentCube->LiveCubes()) {
      const engine::Transform& body = cube->Renderer->GetTransform();
      const engine::Bounds bounds = cube->Renderer->GetMesh()->LocalBounds();
      for (const float x : {-1.0f, 1.0f})
        for (const float y : {-1.0f, 1.0f})
          for (const float z : {-1.0f, 1.0f})
            points.push_back(body.TransformPoint(bounds.Center + bounds.Extents * glm::vec3(x, y, z)));
    }
    return points;
  }

  // The background's triangles in the world.
  static std::vector<Triangle> Triangles(const engine::GameObject& background) {
    std::vector<Triangle> triangles;
    for (const engine::MeshRenderer* renderer : background.GetComponentsInChildren<engine::MeshRenderer>()) {
      const glm::mat4 world = renderer->GetTransform().LocalToWorldMatrix();
      const auto& v = renderer->GetMesh()->Vertices();
      const auto& idx = renderer->GetMesh()->Indices();
      const auto at = [&](uint32_t i) { return glm::vec3(world * glm::vec4(v[i].Position, 1.0f)); };
      for (size_t i = 0; i + 2 < idx.size(); i += 3) triangles.push_back({at(idx[i]), at(idx[i + 1]), at(idx[i + 2])});
    }
    return triangles;
  }

  // The first triangle (by its corners) hiding a point, or none.
  static std::optional<glm::vec3> Hidden(const std::vector<Triangle>& triangles, const std::vector<glm::vec3>& points) {
    const glm::vec3 eye = Camera().GetTransform().Position();
    for (const Triangle& t : triangles) {
      // The camera is above the floor and so is every point: a triangle under it hides nothing.
      if (std::max({t.A.y, t.B.y, t.C.y}) < 0.0f) continue;
      for (const glm::vec3 p : points)
        if (Crosses(eye, p, t)) return p;
    }
    return std::nullopt;
  }

  // A corner of something rising above the floor that shows in a strip, or none.
  static std::optional<glm::vec3> InAStrip(const std::vector<Triangle>& triangles, const std::vector<Rect>& strips) {
    for (const Triangle& t : triangles) {
      for (const glm::vec3 corner : {t.A, t.B, t.C}) {
        if (corner.y <= 0.0f) continue;
        const glm::vec3 p = Camera().WorldToScreenPoint(corner);
        if (p.z <= 0.0f) continue;
        for (const Rect& strip : strips)
          if (p.x >= strip.X && p.x <= strip.X + strip.Width && p.y >= strip.Y && p.y <= strip.Y + strip.Height)
            return corner;
      }
    }
    return std::nullopt;
  }
};

std::string Text(glm::vec3 p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

TEST_F(SceneryLayoutTest, NoBackgroundCoversTheBoardTheOfferOrTheStrips) {
  for (const BoardCase& board : kBoards) {
    PlayBoard(std::vector<std::string>(static_cast<size_t>(board.Height), std::string(static_cast<size_t>(board.Width), '.')),
              board.Height / 2);
    game::ThemeChanger& changer = *engine::FindObjectOfType<game::ThemeChanger>();
    // Every background, the bonus one too, through the developer's pick.
    changer.BGs.push_back(changer.BonusBG);
    for (const ScreenCase& screen : kScreens) {
      Camera().SetPixelSize(screen.Width, screen.Height);
      runtime.RunFrames(1);  // the camera fits the new screen
      const std::vector<glm::vec3> points = MustBeSeen();
      const std::vector<Rect> strips = Strips();
      ASSERT_EQ(strips.size(), 2u) << "the top bar and the banner";
      for (int index = 0; index < static_cast<int>(changer.BGs.size()); ++index) {
        changer.DebugLoadBG(index);
        const engine::GameObject& background = *changer.CurrentBG.Get();
        SCOPED_TRACE(testing::Message() << background.Name() << " on a " << board.Width << " x " << board.Height
                                        << " board, " << screen.Name);
        const std::vector<Triangle> triangles = Triangles(background);
        ASSERT_GT(triangles.size(), 100u);
        const std::optional<glm::vec3> hidden = Hidden(triangles, points);
        EXPECT_FALSE(hidden) << "hides " << Text(*hidden);
        const std::optional<glm::vec3> strip = InAStrip(triangles, strips);
        EXPECT_FALSE(strip) << "shows " << Text(*strip) << " in a strip";
      }
      runtime.RunFrames(1);
    }
  }
}

}  // namespace
