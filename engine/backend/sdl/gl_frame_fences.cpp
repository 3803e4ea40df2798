#include "engine/backend/sdl/gl_frame_fences.h"

namespace engine {
namespace {

// Long enough for any frame; a wait that times out is simply asked again.
constexpr GLuint64 kWaitNanoseconds = 1'000'000'000;

}  // namespace

GlFrameFences::~GlFrameFences() {
  for (GLsync fence : fences_) glDeleteSync(fence);
}

void GlFrameFences::EndFrame() {
  GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (!fence) {
    // No fence to wait on later: finishing now keeps the bound.
    glFinish();
    return;
  }
  fences_.push_back(fence);
  // Started now, the GL draws this frame while the next one is built.
  glFlush();
  while (fences_.size() > kMaxInFlight) WaitOldest();
}

void GlFrameFences::WaitAll() {
  while (!fences_.empty()) WaitOldest();
}

void GlFrameFences::WaitOldest() {
  GLsync fence = fences_.front();
  fences_.pop_front();
  GLenum result = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
  // GL_WAIT_FAILED means a lost context: there is nothing left to wait for.
  while (result == GL_TIMEOUT_EXPIRED) result = glClientWaitSync(fence, 0, kWaitNanoseconds);
  glDeleteSync(fence);
}

}  // namespace engine
