#pragma once
// A fresh Runtime per test on the real SDL backend, rendering offscreen (Mesa's software GL
// here), with helpers to build a small scene and read the picture back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_platform.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scene_api.h"

namespace test {

struct Rgb {
  int R = 0, G = 0, B = 0;
};

class OffscreenTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 90;
  static constexpr int kHeight = 160;

  OffscreenTest() : runtime(CreatePlatform(error_, sdl_)) { engine::Random::InitState(1234); }

  void SetUp() override { ASSERT_NE(sdl_, nullptr) << "offscreen rendering did not start: " << error_; }

  engine::SdlPlatform& Sdl() { return *sdl_; }

  // A camera at position looking along its +z after the given Euler turn.
  engine::Camera& MakeCamera(glm::vec3 position, glm::vec3 euler = glm::vec3(0.f),
                             engine::Color clear = engine::Color(0.2f, 0.3f, 0.5f)) {
    engine::GameObject& go = engine::NewObject("Camera");
    go.GetTransform().SetPosition(position);
    go.GetTransform().SetEulerAngles(euler);
    auto& camera = go.AddComponent<engine::Camera>();
    camera.ClearColor = clear;
    return camera;
  }

  engine::MeshRenderer& MakeRenderer(std::shared_ptr<const engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                                     glm::vec3 position, glm::vec3 scale = glm::vec3(1.f)) {
    engine::GameObject& go = engine::NewObject(mesh->Name());
    go.GetTransform().SetPosition(position);
    go.GetTransform().SetLocalScale(scale);
    return go.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  }

  // Renders one frame and keeps its pixels for At().
  void RenderFrame() {
    runtime.RunFrames(1);
    width_ = Sdl().TargetWidth();
    height_ = Sdl().TargetHeight();
    pixels_ = Sdl().ReadPixels();
    ASSERT_EQ(pixels_.size(), static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  }

  // x from the left, y from the top.
  Rgb At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  Rgb Centre() const { return At(width_ / 2, height_ / 2); }
  int Width() const { return width_; }
  int Height() const { return height_; }

  static bool IsReddish(Rgb c) { return c.R > 120 && c.R > 2 * c.G && c.R > 2 * c.B; }
  static bool IsGreenish(Rgb c) { return c.G > 120 && c.G > 2 * c.R && c.G > 2 * c.B; }
  static bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.R - b.R) <= tolerance && std::abs(a.G - b.G) <= tolerance && std::abs(a.B - b.B) <= tolerance;
  }

 private:
  static std::unique_ptr<engine::Platform> CreatePlatform(std::string& error, engine::SdlPlatform*& out) {
    engine::SdlPlatformSettings settings;
    settings.Display = engine::SdlDisplay::Offscreen;
    settings.Width = kWidth;
    settings.Height = kHeight;
    settings.AssetDir = KORVEX_DEFAULT_ASSET_DIR;
    std::unique_ptr<engine::SdlPlatform> platform = engine::SdlPlatform::Create(settings, error);
    out = platform.get();
    if (!platform) return nullptr;  // the Runtime falls back to the null platform; SetUp fails
    return platform;
  }

  std::string error_;
  engine::SdlPlatform* sdl_ = nullptr;  // owned by runtime

 protected:
  engine::LogCapture log;
  engine::Runtime runtime;

 private:
  std::vector<uint8_t> pixels_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace test
