// UI drawn for real (GLES 3 on SDL's offscreen driver, software Mesa) and read back: labels
// land where their anchors put them at any target size, opacity 0 draws nothing, fills cover
// what they should, textures keep their orientation, world labels obey the depth buffer.

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "render/screen_rects.h"
#include "engine/backend/sdl/gl_headers.h"
#include "engine/backend/sdl/ui_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/world_text.h"
#include "engine/ui/ui_hit.h"
#include "render/offscreen_fixture.h"
#include "support/runtime_fixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using test::Inside;

struct Pixel {
  int R = 0, G = 0, B = 0, A = 0;
};

// What the target holds after a frame, bottom row first like GL.
struct Frame {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Rgba;

  Pixel At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * Width + x) * 4;
    return {Rgba[i], Rgba[i + 1], Rgba[i + 2], Rgba[i + 3]};
  }
  // Pixels that are not the clear colour (black), and their bounds.
  int Lit(Rect* bounds = nullptr) const {
    int count = 0;
    int x0 = Width, y0 = Height, x1 = -1, y1 = -1;
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) {
        const Pixel p = At(x, y);
        if (p.R + p.G + p.B == 0) continue;
        ++count;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    if (bounds) *bounds = count ? Rect{float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)} : Rect{};
    return count;
  }
};

// A GLES 3.0 context on SDL's offscreen driver drawing into a framebuffer of our own, for
// when no platform is around to provide one.
class OffscreenGl {
 public:
  bool Open() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("SDL video");
    videoStarted_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window_ = SDL_CreateWindow("ui test", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) return Fail("window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return Fail("GL context");
    SDL_GL_MakeCurrent(window_, context_);
    return true;
  }

  void Close() {
    ReleaseTarget();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    context_ = nullptr, window_ = nullptr, videoStarted_ = false;
  }

  // Binds a cleared (black, transparent, far depth) target of this size.
  void BeginFrame(int width, int height, float clearDepth = 1.0f) {
    if (width != width_ || height != height_) MakeTarget(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 0);
    glClearDepthf(clearDepth);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  Frame Read() const {
    Frame frame{width_, height_, std::vector<uint8_t>(static_cast<size_t>(width_) * height_ * 4)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, frame.Rgba.data());
    return frame;
  }

  const std::string& Error() const { return error_; }

 private:
  bool Fail(const char* what) {
    error_ = std::string(what) + ": " + SDL_GetError();
    return false;
  }
  void MakeTarget(int width, int height) {
    ReleaseTarget();
    glGenRenderbuffers(2, renderbuffers_);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffers_[1]);
    width_ = width, height_ = height;
  }
  void ReleaseTarget() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (renderbuffers_[0]) glDeleteRenderbuffers(2, renderbuffers_);
    framebuffer_ = 0, renderbuffers_[0] = renderbuffers_[1] = 0, width_ = height_ = 0;
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoStarted_ = false;
  GLuint framebuffer_ = 0;
  GLuint renderbuffers_[2] = {0, 0};
  int width_ = 0;
  int height_ = 0;
  std::string error_;
};

class UiRenderTest : public test::RuntimeTest {
 protected:
  static void SetUpTestSuite() {
    gl_ = std::make_unique<OffscreenGl>();
    if (!gl_->Open()) return;
    renderer_ = std::make_unique<engine::UiRenderer>();
    if (!renderer_->Init(KORVEX_DEFAULT_ASSET_DIR)) renderer_.reset();
  }
  static void TearDownTestSuite() {
    renderer_.reset();  // its GL objects go while the context is still there
    gl_->Close();
    gl_.reset();
  }
  void SetUp() override { ASSERT_TRUE(renderer_) << "no GL context or UI renderer: " << gl_->Error(); }

  Frame DrawUi(int width, int height) {
    gl_->BeginFrame(width, height);
    renderer_->Render(runtime, width, height);
    return gl_->Read();
  }

  engine::Canvas& MakeCanvas(int sortingOrder = 0) {
    return engine::NewObject("Canvas").AddComponent<engine::Canvas>(sortingOrder);
  }
  GameObject& MakeImage(GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, Color color) {
    GameObject& go = engine::NewObject("image", &parent.GetTransform());
    auto& rect = go.AddComponent<engine::UiRect>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SizeDelta = {0, 0};
    go.AddComponent<engine::UiImage>(color);
    return go;
  }

  static std::unique_ptr<OffscreenGl> gl_;
  static std::unique_ptr<engine::UiRenderer> renderer_;
};

std::unique_ptr<OffscreenGl> UiRenderTest::gl_;
std::unique_ptr<engine::UiRenderer> UiRenderTest::renderer_;


TEST_F(UiRenderTest, LabelIsDrawnWhereItsAnchorsPutItAtEveryTargetSize) {
  engine::Canvas& canvas = MakeCanvas();
  GameObject& go = engine::NewObject("score", &canvas.GetTransform());
  auto& rect = go.AddComponent<engine::UiRect>(glm::vec2{0.75f, 0.75f}, glm::vec2{400, 300});
  go.AddComponent<engine::UiText>("88", 200.0f);

  // Portrait, then the same target turned landscape: both scale the canvas by 1/4.
  for (glm::ivec2 size : {glm::ivec2{270, 480}, glm::ivec2{480, 270}}) {
    const Frame frame = DrawUi(size.x, size.y);
    const Rect expected = rect.ScreenRect();
    EXPECT_NEAR(expected.Center().x, 0.75f * size.x, 0.01f);
    Rect ink;
    const int lit = frame.Lit(&ink);
    EXPECT_GT(lit, 200) << size.x << "x" << size.y;
    EXPECT_TRUE(Inside(ink, expected, 1.0f)) << "ink (" << ink.X << "," << ink.Y << " " << ink.Width << "x"
                                             << ink.Height << ") outside the label's rect";
    // Centred both ways: the digits' middle is the rect's middle, give or take the font's
    // line metrics (a few pixels at 50 px).
    EXPECT_NEAR(ink.Center().x, expected.Center().x, 2.0f);
    EXPECT_NEAR(ink.Center().y, expected.Center().y, 4.0f);
    // Two 50 px digits are about 35 px tall and 55 px wide in the display font.
    EXPECT_GT(ink.Height, 28);
    EXPECT_GT(ink.Width, 40);
    // Crisp, not smeared: most lit pixels are fully on.
    int full = 0;
    for (int y = 0; y < frame.Height; ++y)
      for (int x = 0; x < frame.Width; ++x) full += frame.At(x, y).R >= 250;
    EXPECT_GT(full, lit / 2);
  }
}

TEST_F(UiRenderTest, OutlinedLabelDarkensAroundItsGlyphs) {
  engine::Canvas& canvas = MakeCanvas();
  MakeImage(canvas.GetGameObject(), {0, 0}, {1, 1}, Color::Red);
  GameObject& go = engine::NewObject("label", &canvas.GetTransform());
  go.AddComponent<engine::UiRect>().Stretch();
  auto& text = go.AddComponent<engine::UiText>("7", 600.0f, Color::White);
  auto darkPixels = [&]() {
    const Frame frame = DrawUi(270, 480);
    int dark = 0;
    for (int y = 0; y < frame.Height; ++y)
      for (int x = 0; x < frame.Width; ++x) dark += frame.At(x, y).R < 60;
    return dark;
  };
  EXPECT_EQ(darkPixels(), 0);
  text.OutlineWidth = 24.0f;  // 6 px here
  EXPECT_GT(darkPixels(), 300);
}

TEST_F(UiRenderTest, GroupAtOpacityZeroDrawsNothingAndHalfBlendsHalf) {
  engine::Canvas& canvas = MakeCanvas();
  GameObject& panel = MakeImage(canvas.GetGameObject(), {0, 0}, {1, 1}, Color::Red);
  auto& group = panel.AddComponent<engine::UiGroup>(0.0f);
  GameObject& label = engine::NewObject("label", &panel.GetTransform());
  label.AddComponent<engine::UiRect>().Stretch();
  label.AddComponent<engine::UiText>("GO", 300.0f);

  EXPECT_EQ(DrawUi(270, 480).Lit(), 0);
  EXPECT_EQ(renderer_->LastDrawCalls(), 0);
  group.Alpha = 0.5f;
  label.SetActive(false);
  const Pixel p = DrawUi(270, 480).At(135, 240);
  EXPECT_NEAR(p.R, 128, 2);
  EXPECT_EQ(p.G, 0);
}

TEST_F(UiRenderTest, FilledImagesCoverOnlyTheirFill) {
  struct Case {
    engine::FillMethod Method;
    engine::FillOrigin Origin;
    float Amount;
    // Sample points as fractions of the target, and whether each is covered.
    std::vector<std::pair<glm::vec2, bool>> Samples;
  };
  using M = engine::FillMethod;
  using O = engine::FillOrigin;
  const Case cases[] = {
      {M::Horizontal, O::Left, 0.5f, {{{0.02f, 0.5f}, true}, {{0.48f, 0.02f}, true}, {{0.52f, 0.5f}, false}, {{0.98f, 0.98f}, false}}},
      {M::Horizontal, O::Right, 0.5f, {{{0.02f, 0.5f}, false}, {{0.52f, 0.5f}, true}, {{0.98f, 0.98f}, true}}},
      {M::Vertical, O::Top, 0.25f, {{{0.5f, 0.98f}, true}, {{0.5f, 0.77f}, true}, {{0.5f, 0.73f}, false}, {{0.5f, 0.02f}, false}}},
      // A quarter turn clockwise from the top: the top-right quadrant.
      {M::Radial360, O::Top, 0.25f, {{{0.75f, 0.75f}, true}, {{0.25f, 0.75f}, false}, {{0.75f, 0.25f}, false}, {{0.25f, 0.25f}, false}}},
      {M::Radial360, O::Bottom, 0.75f, {{{0.25f, 0.25f}, true}, {{0.25f, 0.75f}, true}, {{0.75f, 0.75f}, true}, {{0.75f, 0.25f}, false}}},
  };
  engine::Canvas& canvas = MakeCanvas();
  auto& image = *MakeImage(canvas.GetGameObject(), {0, 0}, {1, 1}, Color::White).GetComponent<engine::UiImage>();
  for (const Case& c : cases) {
    image.SetFill(c.Method, c.Amount, c.Origin);
    const Frame frame = DrawUi(200, 200);
    for (const auto& [at, covered] : c.Samples) {
      const Pixel p = frame.At(static_cast<int>(at.x * 200), static_cast<int>(at.y * 200));
      EXPECT_EQ(p.R, covered ? 255 : 0) << "method " << static_cast<int>(c.Method) << " origin "
                                        << static_cast<int>(c.Origin) << " at " << at.x << "," << at.y;
    }
  }
  // Half the width, exactly: one column short of the middle is lit, the middle one is not.
  image.SetFill(M::Horizontal, 0.5f, O::Left);
  const Frame frame = DrawUi(200, 200);
  EXPECT_EQ(frame.At(99, 100).R, 255);
  EXPECT_EQ(frame.At(100, 100).R, 0);
}

TEST_F(UiRenderTest, RoundedCornersCutTheCornersOnly) {
  engine::Canvas& canvas = MakeCanvas();
  GameObject& go = MakeImage(canvas.GetGameObject(), {0.25f, 0.25f}, {0.75f, 0.75f}, Color::White);
  go.GetComponent<engine::UiImage>()->CornerRadius = 200;  // 50 px on a 100 px square: a disc
  const Frame frame = DrawUi(200, 200);
  EXPECT_EQ(frame.At(52, 52).R, 0);    // corner of the square, outside the disc
  EXPECT_EQ(frame.At(100, 100).R, 255);
  EXPECT_EQ(frame.At(100, 52).R, 255);  // edge midpoints stay
  EXPECT_EQ(frame.At(52, 100).R, 255);
}

TEST_F(UiRenderTest, TexturesKeepTheirOrientationAndBatchesBreakOnlyForThem) {
  engine::Canvas& canvas = MakeCanvas();
  MakeImage(canvas.GetGameObject(), {0, 0}, {1, 1}, Color::Blue);
  GameObject& label = engine::NewObject("label", &canvas.GetTransform());
  label.AddComponent<engine::UiRect>(glm::vec2{0.5f, 0.9f}, glm::vec2{1000, 200});
  label.AddComponent<engine::UiText>("1", 100.0f);
  // 2 x 2 texels, top row first: red, green / blue, white.
  GameObject& picture = MakeImage(canvas.GetGameObject(), {0.5f, 0.0f}, {1.0f, 0.5f}, Color::White);
  picture.GetComponent<engine::UiImage>()->Sprite = engine::Texture::FromPixels(
      2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
  GameObject& second = engine::NewObject("second", &canvas.GetTransform());
  second.AddComponent<engine::UiRect>(glm::vec2{0.25f, 0.25f}, glm::vec2{200, 200});
  second.AddComponent<engine::UiText>("2", 100.0f);

  const Frame frame = DrawUi(200, 200);
  // Colour, text: one batch; the picture: a second; the last label: a third.
  EXPECT_EQ(renderer_->LastDrawCalls(), 3);
  auto near = [](Pixel p, int r, int g, int b) { return std::abs(p.R - r) < 40 && std::abs(p.G - g) < 40 && std::abs(p.B - b) < 40; };
  EXPECT_TRUE(near(frame.At(110, 90), 255, 0, 0));   // top-left texel
  EXPECT_TRUE(near(frame.At(190, 90), 0, 255, 0));   // top-right
  EXPECT_TRUE(near(frame.At(110, 10), 0, 0, 255));   // bottom-left
  EXPECT_TRUE(near(frame.At(190, 10), 255, 255, 255));

  picture.SetActive(false);
  DrawUi(200, 200);
  EXPECT_EQ(renderer_->LastDrawCalls(), 1);
}

TEST_F(UiRenderTest, CanvasesDrawBySortingOrder) {
  engine::Canvas& top = MakeCanvas(1);
  MakeImage(top.GetGameObject(), {0.25f, 0.25f}, {0.75f, 0.75f}, Color::Green);
  engine::Canvas& bottom = MakeCanvas(0);
  MakeImage(bottom.GetGameObject(), {0, 0}, {1, 1}, Color::Red);
  Frame frame = DrawUi(100, 100);
  EXPECT_EQ(frame.At(50, 50).G, 255);
  EXPECT_EQ(frame.At(5, 5).R, 255);
  top.SortingOrder = -1;
  frame = DrawUi(100, 100);
  EXPECT_EQ(frame.At(50, 50).R, 255);
}

TEST_F(UiRenderTest, WorldLabelsFaceTheCameraAndHideBehindTheScene) {
  GameObject& cameraObject = engine::NewObject("camera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetPixelSize(200, 200);
  cameraObject.GetTransform().SetPosition({0, 0, -5});
  GameObject& cube = engine::NewObject("cube");
  auto& label = cube.AddComponent<engine::WorldText>("8", 2.0f);

  auto draw = [&](float clearDepth) {
    gl_->BeginFrame(200, 200, clearDepth);
    renderer_->RenderWorldText(runtime, camera.ViewMatrix(), camera.ProjectionMatrix(), 200, 200);
    return gl_->Read();
  };
  Rect ink;
  EXPECT_GT(draw(1.0f).Lit(&ink), 200);
  EXPECT_NEAR(ink.Center().x, 100, 4);
  EXPECT_NEAR(ink.Center().y, 100, 6);
  // Something nearer than the label everywhere: depth-tested away.
  EXPECT_EQ(draw(0.0f).Lit(), 0);

  // Seen from the side a facing label still shows; one fixed in its object's plane is edge-on.
  cameraObject.GetTransform().SetPosition({-5, 0, 0});
  cameraObject.GetTransform().SetEulerAngles({0, 90, 0});
  EXPECT_GT(draw(1.0f).Lit(), 200);
  label.FaceCamera = false;
  EXPECT_LT(draw(1.0f).Lit(), 20);
}

// [SECTION] through the real platform: the scene, then world labels in it, then the UI on top

class UiOnPlatformTest : public test::OffscreenTest {};

TEST_F(UiOnPlatformTest, UiDrawsOverTheSceneAndResizingKeepsItAnchored) {
  MakeCamera({0, 0, -5});
  GameObject& canvas = engine::NewObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  GameObject& banner = engine::NewObject("banner", &canvas.GetTransform());
  banner.AddComponent<engine::UiRect>().SetAnchors({0, 0.75f}, {1, 1});
  banner.GetComponent<engine::UiRect>()->SizeDelta = {0, 0};
  banner.AddComponent<engine::UiImage>(Color::Red);
  engine::NewObject("cube").AddComponent<engine::WorldText>("8", 2.0f);

  for (glm::ivec2 size : {glm::ivec2{kWidth, kHeight}, glm::ivec2{160, 90}}) {
    Sdl().SetTargetSize(size.x, size.y);
    RenderFrame();
    ASSERT_EQ(Width(), size.x);
    // Top quarter (At counts rows from the top): the banner; below it the scene shows.
    EXPECT_TRUE(IsReddish(At(Width() / 2, Height() / 8))) << size.x << "x" << size.y;
    EXPECT_TRUE(IsReddish(At(2, Height() / 4 - 2)));
    EXPECT_FALSE(IsReddish(At(2, Height() / 4 + 2)));
    int white = 0;
    for (int y = Height() / 4 + 1; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x) {
        const test::Rgb p = At(x, y);
        white += p.R > 200 && p.G > 200 && p.B > 200;
      }
    EXPECT_GT(white, 30) << "the world label is missing";
    // Taps are tested against this frame's layout: screen y counts from the bottom.
    engine::UiGraphic* hit = engine::UiHit({Width() / 2.0f, Height() * 0.9f});
    EXPECT_EQ(hit, banner.GetComponent<engine::UiImage>());
    EXPECT_EQ(engine::UiHit({Width() / 2.0f, Height() * 0.6f}), nullptr);
  }
}

}  // namespace
