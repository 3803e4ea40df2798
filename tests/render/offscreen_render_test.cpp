// What a player would see: small scenes rendered offscreen and read back pixel by pixel.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/render/particle_system.h"
#include "render/offscreen_fixture.h"

namespace test {
namespace {

using engine::Color;
using engine::Material;
using engine::Mesh;

// [SECTION] the picture

TEST_F(OffscreenTest, RedCubeInFrontOfTheCameraColoursTheCentre) {
  // The camera looks along +z, so standing at z = -4 puts the cube's front face, at z = -0.5, 3.5
  // units ahead of it.
  MakeCamera({0.f, 0.f, -4.f});
  MakeRenderer(Mesh::Cube(), Material::Make(Color::Red), {0.f, 0.f, 0.f});
  RenderFrame();
  EXPECT_TRUE(IsReddish(Centre())) << Centre().R << "," << Centre().G << "," << Centre().B;
  // The corners still show the clear colour (0.2, 0.3, 0.5).
  for (Rgb corner : {At(0, 0), At(Width() - 1, 0), At(0, Height() - 1), At(Width() - 1, Height() - 1)})
    EXPECT_TRUE(Near(corner, {51, 77, 128}, 3)) << corner.R << "," << corner.G << "," << corner.B;
}

TEST_F(OffscreenTest, NoCameraDrawsABlackFrame) {
  MakeRenderer(Mesh::Cube(), Material::Make(Color::Red), {0.f, 0.f, 0.f});
  RenderFrame();
  EXPECT_TRUE(Near(Centre(), {0, 0, 0}, 0));
  // Zero draw calls shows that the cube was not submitted at all, rather than drawn in black.
  EXPECT_EQ(Sdl().LastFrameStats().DrawCalls, 0);
}

TEST_F(OffscreenTest, ColourOverrideChangesTheCubesPixelsAndClearingItRestoresThem) {
  MakeCamera({0.f, 0.f, -4.f});
  auto& cube = MakeRenderer(Mesh::Cube(), Material::Make(Color::Red), {0.f, 0.f, 0.f});
  // The override belongs to this renderer; the material stays red, which is what shows again once
  // the block is cleared.
  cube.SetColor("_BaseColor", Color::Green);
  RenderFrame();
  EXPECT_TRUE(IsGreenish(Centre())) << Centre().R << "," << Centre().G << "," << Centre().B;
  cube.ClearPropertyBlock();
  // At() reads the pixels kept by the last RenderFrame, so a change is not visible to the checks
  // until another frame is rendered.
  RenderFrame();
  EXPECT_TRUE(IsReddish(Centre()));
}

TEST_F(OffscreenTest, OverriddenAndPlainRenderersOfOneMaterialShareOneDrawAndKeepTheirColours) {
  MakeCamera({0.f, 0.f, -6.f});
  auto material = Material::Make(Color::Red);
  auto& left = MakeRenderer(Mesh::Cube(), material, {-1.2f, 0.f, 0.f});
  auto& right = MakeRenderer(Mesh::Cube(), material, {1.2f, 0.f, 0.f});
  // Shadow casting would add a draw of its own, and the count below is meant to cover the colour
  // pass alone.
  left.CastShadows = right.CastShadows = false;
  right.SetColor("_BaseColor", Color::Green);
  RenderFrame();
  // x to the right in the game's space is to the right on screen.
  const Rgb l = At(Width() / 4, Height() / 2);
  const Rgb r = At(Width() * 3 / 4, Height() / 2);
  EXPECT_TRUE(IsReddish(l)) << l.R << "," << l.G << "," << l.B;
  EXPECT_TRUE(IsGreenish(r)) << r.R << "," << r.G << "," << r.B;
  // One draw for two colours means that the override travels with the instance and does not split
  // the batch.
  EXPECT_EQ(Sdl().LastFrameStats().DrawCalls, 1);
}

TEST_F(OffscreenTest, UpIsUpOnScreenAndPixelsMatchTheCamerasScreenPoints) {
  engine::Camera& camera = MakeCamera({0.f, 0.f, -6.f});
  MakeRenderer(Mesh::Cube(), Material::Make(Color::Red), {0.f, 1.8f, 0.f});
  RenderFrame();
  // The cube's front face is at z = -0.5, so this is the centre of the side that the camera sees.
  // The second point is its mirror image below the middle.
  const glm::vec3 above = camera.WorldToScreenPoint({0.f, 1.8f, -0.5f});
  const glm::vec3 below = camera.WorldToScreenPoint({0.f, -1.8f, -0.5f});
  // This makes sure the point is well away from the middle row; otherwise an upside-down picture
  // could pass as well.
  ASSERT_GT(above.y, static_cast<float>(Height()) * 0.7f);  // screen points count from the bottom
  // Pixel rows count from the top.
  EXPECT_TRUE(IsReddish(At(static_cast<int>(above.x), Height() - 1 - static_cast<int>(above.y))));
  // In a flipped picture the cube would appear here. With a height of 160, a screen point at y =
  // 40 is read from row 160 - 1 - 40 = 119.
  EXPECT_FALSE(IsReddish(At(static_cast<int>(below.x), Height() - 1 - static_cast<int>(below.y))));
}

TEST_F(OffscreenTest, CameraAboveAndBehindTiltedDownSeesTheOrigin) {
  // A positive turn about x tilts the view down. At 45 degrees it drops one unit for each unit
  // forward, so from (0, 10, -10) it passes through the origin.
  MakeCamera({0.f, 10.f, -10.f}, {45.f, 0.f, 0.f});
  MakeRenderer(Mesh::Cube(), Material::Make(Color::Red), {0.f, 0.f, 0.f}, glm::vec3(2.f));
  RenderFrame();
  EXPECT_TRUE(IsReddish(Centre()));
}

// Single-sided surfaces: a quad shows its front to the camera and hides its back, which is
// only true if the winding and the view's mirror agree.
TEST_F(OffscreenTest, QuadIsSeenFromItsFrontAndCulledFromBehind) {
  struct Case {
    float Yaw;
    bool Visible;
  };
  // At yaw 0 the quad turns its front to a camera on the -z side; at 180 degrees the same camera
  // faces its back.
  for (Case c : {Case{0.f, true}, Case{180.f, false}}) {
    SCOPED_TRACE(c.Yaw);
    engine::Camera& camera = MakeCamera({0.f, 0.f, -3.f});
    engine::MeshRenderer& quad = MakeRenderer(Mesh::Quad(), Material::Make(Color::Red), {0.f, 0.f, 0.f}, glm::vec3(2.f));
    quad.GetTransform().SetEulerAngles({0.f, c.Yaw, 0.f});
    quad.CastShadows = false;
    RenderFrame();
    EXPECT_EQ(IsReddish(Centre()), c.Visible);
    // Both objects must be gone before the next case builds its own. A leftover quad from the
    // first case would colour the centre red in the second, where nothing may be seen.
    engine::Destroy(quad.GetGameObject());
    engine::Destroy(camera.GetGameObject());
    runtime.RunFrames(1);
  }
}

TEST_F(OffscreenTest, TransparentCubeBlendsWithWhatIsBehind) {
  MakeCamera({0.f, 0.f, -5.f}, glm::vec3(0.f), Color::Black);
  auto glass = Material::Make(Color(0.f, 0.f, 1.f, 0.5f));
  glass->Transparent = true;
  // Unlit glass adds exactly half of its blue, so the expected mix needs no knowledge of the
  // lighting.
  glass->Lit = false;
  // Scaled by 3 around z = 2, the red cube spans z from 0.5 to 3.5, behind the glass, which
  // reaches from -1.5 to -0.5.
  MakeRenderer(Mesh::Cube(), Material::Make(Color::Red), {0.f, 0.f, 2.f}, glm::vec3(3.f));
  RenderFrame();
  // The red cube is lit, so its shade is measured first and not assumed. If it reads 200, the
  // frame with the glass must show about 100.
  const Rgb behind = Centre();
  // A shadow from the glass would darken the red behind it, and the shade measured above would no
  // longer apply.
  MakeRenderer(Mesh::Cube(), glass, {0.f, 0.f, -1.f}).CastShadows = false;
  RenderFrame();
  const Rgb c = Centre();
  // Half of the blue glass, half of the red cube showing through it.
  EXPECT_NEAR(c.B, 255 / 2 + behind.B / 2, 4);
  EXPECT_NEAR(c.R, behind.R / 2, 4);
  // Without this a nearly black background cube would meet the check on red just as well.
  EXPECT_GT(behind.R, 80);
}

TEST_F(OffscreenTest, BackgroundGradientRunsFromTopColourToBottomColour) {
  // The clear colour serves as the top of the gradient; the bottom has its own field.
  auto& camera = MakeCamera({0.f, 0.f, -5.f}, glm::vec3(0.f), Color(1.f, 1.f, 1.f));
  camera.UseBackgroundGradient = true;
  camera.BackgroundBottomColor = Color(0.f, 0.f, 0.f);
  RenderFrame();
  EXPECT_TRUE(Near(At(Width() / 2, 0), {255, 255, 255}, 3));
  EXPECT_TRUE(Near(At(Width() / 2, Height() - 1), {0, 0, 0}, 3));
  const Rgb middle = Centre();
  EXPECT_TRUE(Near(middle, {128, 128, 128}, 12));
}

TEST_F(OffscreenTest, UnlitSurfacesShowTheirColourExactly) {
  MakeCamera({0.f, 0.f, -3.f}, glm::vec3(0.f), Color::Black);
  // The expected bytes are the plain products 0.2 × 255 = 51, 0.6 × 255 = 153 and 0.4 × 255 = 102,
  // so light or a colour conversion on the way would show up here.
  auto flat = Material::Make(Color(0.2f, 0.6f, 0.4f));
  flat->Lit = false;
  MakeRenderer(Mesh::Quad(), flat, {0.f, 0.f, 0.f}, glm::vec3(2.f)).CastShadows = false;
  RenderFrame();
  EXPECT_TRUE(Near(Centre(), {51, 153, 102}, 1));
}

TEST_F(OffscreenTest, TextureIsDrawnUprightAndTintedByTheColour) {
  MakeCamera({0.f, 0.f, -3.f}, glm::vec3(0.f), Color::Black);
  // The top half red, the bottom half white (rows are given top first).
  std::vector<uint8_t> pixels;
  // Four bytes a pixel, rows 0 to 3 first: green and blue are 0 there, which leaves red, and 255
  // in the other rows, which gives white.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) pixels.insert(pixels.end(), {255, static_cast<uint8_t>(y < 4 ? 0 : 255), static_cast<uint8_t>(y < 4 ? 0 : 255), 255});
  auto textured = Material::Make(Color::White);
  textured->Lit = false;
  textured->MainTexture = engine::Texture::FromPixels(8, 8, std::move(pixels));
  auto& quad = MakeRenderer(Mesh::Quad(), textured, {0.f, 0.f, 0.f}, glm::vec3(2.f));
  quad.CastShadows = false;
  RenderFrame();
  // An eighth of the height, 20 of 160 rows, keeps both samples on the quad and clear of the seam
  // in the middle, where filtering could mix the two colours.
  const int top = Height() / 2 - Height() / 8;
  const int bottom = Height() / 2 + Height() / 8;
  EXPECT_TRUE(Near(At(Width() / 2, top), {255, 0, 0}, 2));
  EXPECT_TRUE(Near(At(Width() / 2, bottom), {255, 255, 255}, 2));
  // The colour multiplies the texel channel by channel: red times green leaves nothing, and white
  // times green is green.
  quad.SetColor("_BaseColor", Color(0.f, 1.f, 0.f));
  RenderFrame();
  EXPECT_TRUE(Near(At(Width() / 2, top), {0, 0, 0}, 2));  // red texel times green
  EXPECT_TRUE(Near(At(Width() / 2, bottom), {0, 255, 0}, 2));
}

TEST_F(OffscreenTest, ParticlesGlowWhereTheyAre) {
  MakeCamera({0.f, 0.f, -4.f}, glm::vec3(0.f), Color::Black);
  engine::GameObject& go = engine::NewObject("Sparks");
  go.GetTransform().SetPosition({0.f, 0.f, 0.f});
  auto& fx = go.AddComponent<engine::ParticleSystem>();
  // With automatic play off, the single particle from Emit is the one in the picture. It has no
  // speed, so it stays at the origin, and it lives far longer than the one frame.
  fx.PlayOnAwake = false;
  fx.Shape = engine::ParticleShape::Point;
  fx.StartSpeed = 0.f;
  fx.StartSize = 1.5f;
  fx.StartLifetime = 5.f;
  fx.ParticleMaterial = Material::MakeParticle(Color::White, true);
  fx.SetStartColor(Color(1.f, 0.8f, 0.2f));
  fx.Emit(1);
  RenderFrame();
  const Rgb c = Centre();
  EXPECT_GT(c.R, 200);
  EXPECT_GT(c.G, 150);
  EXPECT_LT(c.B, 80);
  // The dot is soft: its light falls off before the edge of its quad.
  const int edge = static_cast<int>(engine::Camera::Main()->WorldToScreenPoint({0.7f, 0.f, 0.f}).x);
  // The sampled point is 0.7 from the centre, just inside half the start size of 1.5, so a
  // particle with a hard edge would still be bright here.
  EXPECT_LT(At(edge, Height() / 2).R, 60);
  EXPECT_TRUE(Near(At(0, 0), {0, 0, 0}, 1));
}

TEST_F(OffscreenTest, ACameraOfGreaterDepthDrawsItsLayersOverTheFirst) {
  // Bit 0 selects layer 0. The green cube on layer 5 is therefore left out by this camera and can
  // reach the picture only through the overlay.
  MakeCamera({0.f, 0.f, -4.f}, glm::vec3(0.f), Color::Black).CullingMask = 1u;
  engine::Camera& overlay = MakeCamera({0.f, 0.f, -4.f});
  overlay.Depth = 1.f;
  // The overlay draws second because of its greater depth. If it cleared colour as well, the red
  // cube already drawn would be lost.
  overlay.ClearFlags = engine::CameraClear::DepthOnly;
  overlay.CullingMask = 1u << 5;
  MakeRenderer(Mesh::Cube(), Material::Make(Color::Red), {-1.f, 0.f, 0.f}).CastShadows = false;
  auto& front = MakeRenderer(Mesh::Cube(), Material::Make(Color::Green), {0.8f, 0.f, 2.f});
  front.GetGameObject().SetLayer(5);
  front.CastShadows = false;
  RenderFrame();
  // Both points lie on the front faces, half a unit nearer than the cubes' centres. The two
  // cameras stand in the same place with the same view, so one can answer for both.
  const int leftX = static_cast<int>(overlay.WorldToScreenPoint({-1.f, 0.f, -0.5f}).x);
  const int rightX = static_cast<int>(overlay.WorldToScreenPoint({0.8f, 0.f, 1.5f}).x);
  EXPECT_TRUE(IsReddish(At(leftX, Height() / 2)));
  EXPECT_TRUE(IsGreenish(At(rightX, Height() / 2)));
  EXPECT_EQ(Sdl().LastFrameStats().Cameras, 2);
}

// [SECTION] instancing

TEST_F(OffscreenTest, ThousandCubesOfOneMaterialAreOneInstancedDraw) {
  struct Case {
    int Materials;
    bool Shadows;
    int DrawCalls;
  };
  // The colour pass takes one draw a material and the shadow pass one for the whole mesh, whatever
  // the material: three materials with shadows make 3 + 1 = 4.
  for (Case c : {Case{1, false, 1}, Case{1, true, 2}, Case{3, false, 3}, Case{3, true, 4}}) {
    SCOPED_TRACE(testing::Message() << c.Materials << " materials, shadows " << c.Shadows);
    // Camera and cubes hang under one root, so destroying it clears the scene and the next case
    // counts its own objects alone.
    engine::GameObject& root = engine::NewObject("Root");
    engine::GameObject& cameraObject = engine::NewObject("Camera", &root.GetTransform());
    cameraObject.GetTransform().SetPosition({0.f, 30.f, -30.f});
    cameraObject.GetTransform().SetEulerAngles({45.f, 0.f, 0.f});
    cameraObject.AddComponent<engine::Camera>();
    std::vector<std::shared_ptr<Material>> materials;
    for (int m = 0; m < c.Materials; ++m) materials.push_back(Material::Make(Color::HSVToRGB(0.3f * m, 0.8f, 0.9f)));
    for (int i = 0; i < 1000; ++i) {
      engine::GameObject& go = engine::NewObject("Cube", &root.GetTransform());
      // Integer division makes 25 rows of 40: cube 999 lands at x = 39 - 20 = 19 and z = 24 - 12 =
      // 12.
      go.GetTransform().SetPosition({static_cast<float>(i % 40) - 20.f, 0.5f, static_cast<float>(i / 40) - 12.f});
      auto& r = go.AddComponent<engine::MeshRenderer>(Mesh::Cube(), materials[static_cast<size_t>(i % c.Materials)]);
      r.CastShadows = c.Shadows;
      // Each cube gets its own hue, so the expected counts hold only if overrides don't break up a
      // batch.
      r.SetColor("_BaseColor", Color::HSVToRGB(static_cast<float>(i) / 1000.f, 0.7f, 1.f));
    }
    runtime.RunFrames(1);
    const engine::RenderStats& stats = Sdl().LastFrameStats();
    EXPECT_EQ(stats.DrawCalls, c.DrawCalls);
    // With shadows each cube is counted twice, once in either pass. The exact number also shows
    // that no cube was dropped from a batch.
    EXPECT_EQ(stats.Instances, c.Shadows ? 2000 : 1000);
    engine::Destroy(root);
    runtime.RunFrames(1);
  }
}

// [SECTION] the target's size

TEST_F(OffscreenTest, ResizedTargetIsFilledWithTheSameView) {
  MakeCamera({0.f, 0.f, -4.f});
  MakeRenderer(Mesh::Cube(), Material::Make(Color::Red), {0.f, 0.f, 0.f});
  // A share of the row, not a count of pixels, can be compared between targets of different sizes.
  // The lambda reads Width() when called, so it follows the latest frame.
  auto redFractionOfMiddleRow = [this] {
    int red = 0;
    for (int x = 0; x < Width(); ++x) red += IsReddish(At(x, Height() / 2)) ? 1 : 0;
    return static_cast<float>(red) / static_cast<float>(Width());
  };
  RenderFrame();
  const float small = redFractionOfMiddleRow();
  // Tripling both sides keeps the aspect ratio, so the cube must fill the same share of the row.
  Sdl().SetTargetSize(kWidth * 3, kHeight * 3);
  RenderFrame();
  ASSERT_EQ(Width(), kWidth * 3);
  ASSERT_EQ(Height(), kHeight * 3);
  EXPECT_NEAR(redFractionOfMiddleRow(), small, 0.03f);
  // Two pictures without a cube would also agree with each other; this rules that out.
  EXPECT_GT(small, 0.3f);
  // Every corner of the bigger picture was drawn (clear colour, not an unrendered border).
  for (Rgb corner : {At(0, 0), At(Width() - 1, 0), At(0, Height() - 1), At(Width() - 1, Height() - 1)})
    EXPECT_TRUE(Near(corner, {51, 77, 128}, 3));
  // A landscape target keeps the vertical field of view: the cube stays as tall.
  const auto redRowsOfMiddleColumn = [this] {
    int red = 0;
    for (int y = 0; y < Height(); ++y) red += IsReddish(At(Width() / 2, y)) ? 1 : 0;
    return static_cast<float>(red) / static_cast<float>(Height());
  };
  const float tall = redRowsOfMiddleColumn();
  // Swapping the sides gives 320 by 180. The share of red rows must stay, while the share of a row
  // would change with the wider view.
  Sdl().SetTargetSize(kHeight * 2, kWidth * 2);
  RenderFrame();
  EXPECT_NEAR(redRowsOfMiddleColumn(), tall, 0.03f);
  EXPECT_EQ(engine::Camera::Main()->PixelWidth(), kHeight * 2);
}

// [SECTION] screenshots

uint32_t BigEndian(const unsigned char* p) {
  // PNG stores numbers with the highest byte first, so 0, 0, 0, 120 reads as 120. Each byte is
  // widened to unsigned before the shift, because moving a high byte by 24 in a signed int could
  // overflow. The caller must provide four readable bytes.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

TEST_F(OffscreenTest, ScreenshotIsAPngOfTheTargetSize) {
  MakeCamera({0.f, 0.f, -4.f});
  MakeRenderer(Mesh::Cube(), Material::Make(Color::Red), {0.f, 0.f, 0.f});
  // The size differs from the fixture's 90 by 160, so a screenshot that ignored the change would
  // fail.
  Sdl().SetTargetSize(120, 200);
  runtime.RunFrames(1);
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "korvex_render_test_shot.png";
  // An empty string means success; anything else is the reason, which the failing assertion
  // prints.
  ASSERT_EQ(Sdl().SaveScreenshot(path.string()), "");
  std::ifstream file(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  // Eight bytes of signature and the 25 of the header chunk make 33. A shorter file must stop the
  // test here, before the fixed offsets below are read.
  ASSERT_GT(bytes.size(), 33u);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
  // The chunk's name follows the signature (8 bytes) and the chunk's length (4 bytes), so it
  // starts at byte 12. Width and height come next, at 16 and 20.
  EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
  EXPECT_EQ(BigEndian(&bytes[16]), 120u);
  EXPECT_EQ(BigEndian(&bytes[20]), 200u);
}

TEST_F(OffscreenTest, ScreenshotToAnUnwritablePathSaysWhy) {
  MakeCamera({0.f, 0.f, -4.f});
  // A frame is rendered first, so there is a picture to save and the path is what makes the call
  // fail.
  runtime.RunFrames(1);
  const std::string error = Sdl().SaveScreenshot("/nonexistent-folder/shot.png");
  EXPECT_FALSE(error.empty());
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace test
