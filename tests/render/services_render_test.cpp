// The local publisher SDK's cards drawn for real (offscreen GLES) and read back: the banner is
// a light strip along the bottom edge only, and a full-screen advert darkens the whole screen,
// the banner included, until it closes.

#include <glm/vec3.hpp>

#include "engine/services/local_publisher_sdk.h"
#include "engine/services/services.h"
#include "engine/services/services_driver.h"
#include "render/offscreen_fixture.h"

namespace {

using engine::LocalPublisherSdk;
using engine::Services;
using test::Rgb;

class ServicesRenderTest : public test::OffscreenTest {
 protected:
  ServicesRenderTest() {
    Services::Reset();
    engine::ServicesDriver::Ensure(runtime.GetWorld());
    MakeCamera(glm::vec3(0.f, 0.f, -10.f), glm::vec3(0.f), kSky);
    LocalPublisherSdk::Settings settings;
    settings.InitDelaySeconds = 0;
    sdk = &Services::Install<LocalPublisherSdk>(std::move(settings));
  }
  ~ServicesRenderTest() override { Services::Reset(); }

  static bool IsDark(Rgb c) { return c.R + c.G + c.B < 90; }

  static constexpr engine::Color kSky{0.2f, 0.5f, 0.3f};
  const Rgb sky{51, 128, 77};
  const Rgb stripFace{242, 242, 247};
  LocalPublisherSdk* sdk = nullptr;
};

TEST_F(ServicesRenderTest, TheBannerFillsTheBottomEdgeAndAnAdvertCoversEverything) {
  sdk->ShowBanner();
  RenderFrame();
  // 150 of 1920 reference units is 12.5 of 160 rows: the bottom rows are the strip, from edge
  // to edge (its caption sits in the middle), and the rows above it are the scene.
  EXPECT_TRUE(Near(At(1, Height() - 2), stripFace, 14));
  EXPECT_TRUE(Near(At(Width() - 2, Height() - 11), stripFace, 14));
  EXPECT_TRUE(Near(At(Width() / 2, Height() - 15), sky, 14));
  EXPECT_TRUE(Near(Centre(), sky, 14));

  sdk->ShowInterstitial("level_end");
  RenderFrame();
  EXPECT_TRUE(IsDark(At(2, Height() / 3)));
  EXPECT_TRUE(IsDark(At(1, Height() - 2)));  // over the banner too

  runtime.RunFor(3.0);
  RenderFrame();
  EXPECT_FALSE(sdk->IsAdvertShowing());
  EXPECT_TRUE(Near(At(2, Height() / 3), sky, 14));
  EXPECT_TRUE(Near(At(1, Height() - 2), stripFace, 14));
}

}  // namespace
