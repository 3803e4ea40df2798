// The bound on frames the GL may still be drawing, on the offscreen context: offscreen nothing
// else ever makes the driver catch up.

#include "engine/backend/sdl/gl_frame_fences.h"

#include <algorithm>

#include "render/offscreen_fixture.h"

namespace test {
namespace {

using engine::GlFrameFences;

TEST_F(OffscreenTest, EndingAFrameWaitsUntilNoMoreThanTwoAreUnfinished) {
  MakeCamera({0.f, 0.f, -4.f});
  MakeRenderer(engine::Mesh::Cube(), engine::Material::Make(engine::Color::Red), {0.f, 0.f, 0.f});
  GlFrameFences fences;
  // Set after the first frame's commands: the GL has passed it once that frame is finished.
  GLsync firstFrameDrawn = nullptr;
  for (size_t ended = 1; ended <= 4; ++ended) {
    runtime.RunFrames(1);
    if (ended == 1) firstFrameDrawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    fences.EndFrame();
    EXPECT_EQ(fences.InFlight(), std::min(ended, GlFrameFences::kMaxInFlight)) << ended << " frames ended";
    if (ended == GlFrameFences::kMaxInFlight + 1) {
      GLint status = GL_UNSIGNALED;
      glGetSynciv(firstFrameDrawn, GL_SYNC_STATUS, 1, nullptr, &status);
      EXPECT_EQ(status, GL_SIGNALED) << "the third frame ended before the first was drawn";
    }
  }
  glDeleteSync(firstFrameDrawn);
  fences.WaitAll();
  EXPECT_EQ(fences.InFlight(), 0u);
}

}  // namespace
}  // namespace test
