/*
 * Builds the framebuffers a frame is drawn into and moves the finished picture on to the window, a
 * texture or memory. Ensure must succeed first; then BindForDrawing opens a frame, and
 * BlitToWindow and ReadPixels both go through Resolve, so they see the finished samples. With one
 * sample, drawing and resolving share a single framebuffer and Resolve has nothing to do. The
 * resolved_ flag carries this between the calls, so drawing that bypasses BindForDrawing would not
 * be noticed.
 */
#include "engine/backend/sdl/gl_render_target.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

namespace engine {

GlRenderTarget::~GlRenderTarget() { Release(); }

void GlRenderTarget::Release() {
  // Without MSAA both names are the same framebuffer, which is then deleted once, by the next
  // line.
  if (drawFramebuffer_ && drawFramebuffer_ != resolveFramebuffer_) glDeleteFramebuffers(1, &drawFramebuffer_);
  if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
  const GLuint buffers[] = {msaaColor_, depth_};
  for (GLuint b : buffers)
    if (b) glDeleteRenderbuffers(1, &b);
  if (resolveColor_) {
    // Textures and renderbuffers have separate names in GL, so the storage kind must pick the
    // matching delete call.
    if (storage_ == ColorStorage::Texture) glDeleteTextures(1, &resolveColor_);
    else glDeleteRenderbuffers(1, &resolveColor_);
  }
  // Zeroed so that a second Release does nothing and Ensure sees that there is no framebuffer to
  // reuse.
  drawFramebuffer_ = msaaColor_ = depth_ = resolveFramebuffer_ = resolveColor_ = 0;
  width_ = height_ = samples_ = 0;
}

bool GlRenderTarget::Ensure(int width, int height, int samples, std::string& error) {
  // Compares the count asked for, not the clamped one: asking for 16 where the GL offers 8 would
  // otherwise rebuild the buffers on every call. The framebuffer check makes a failed attempt be
  // tried again.
  if (width == width_ && height == height_ && samples == requestedSamples_ && drawFramebuffer_) return true;
  Release();
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // The inner max keeps the range valid even if the GL reports 0; a request of 0 becomes 1, which
  // means no MSAA.
  samples_ = std::clamp(samples, 1, std::max(1, static_cast<int>(maxSamples)));
  requestedSamples_ = samples;
  width_ = width;
  height_ = height;

  // Leaves the resolve framebuffer bound, and the branch without MSAA relies on that when the
  // depth buffer is attached below.
  MakeResolveColor(width, height);

  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  if (samples_ > 1) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width, height);
    glGenRenderbuffers(1, &msaaColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glGenFramebuffers(1, &drawFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    drawFramebuffer_ = resolveFramebuffer_;
  }
  // Goes to whichever framebuffer is bound now: the MSAA one made above, or the resolve one.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);

  for (GLuint fb : {drawFramebuffer_, resolveFramebuffer_}) {
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
      // Written before Release, which sets samples_ back to 0.
      error = fmt::format("render target {}x{} with {} samples is incomplete (GL status 0x{:x})", width, height,
                          samples_, status);
      Release();
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Nothing has been drawn yet, so there is nothing to resolve.
  resolved_ = true;
  return true;
}

void GlRenderTarget::MakeResolveColor(int width, int height) {
  glGenFramebuffers(1, &resolveFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
  if (storage_ == ColorStorage::Texture) {
    GLint bound = 0;
    // The caller's texture binding is remembered and put back, so making a target does not disturb
    // what was bound on the active unit.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGenTextures(1, &resolveColor_);
    glBindTexture(GL_TEXTURE_2D, resolveColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Shown at about its own size: no mipmaps to keep up to date every frame.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor_, 0);
    return;
  }
  glGenRenderbuffers(1, &resolveColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
}

void GlRenderTarget::BindForDrawing() {
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
  glViewport(0, 0, width_, height_);
  // Marks the resolved picture as out of date only when drawing goes to a separate MSAA
  // framebuffer.
  resolved_ = drawFramebuffer_ == resolveFramebuffer_;
}

void GlRenderTarget::Resolve() {
  if (resolved_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
  // Source and destination rectangles are equal because GL ES does not allow a multisample resolve
  // to move or scale the picture.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Leaves framebuffer 0 bound, so a caller that wants to go on drawing elsewhere has to bind its
  // own target again. The early return above leaves the binding as it was.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  resolved_ = true;
}

void GlRenderTarget::BlitToWindow() {
  Resolve();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> GlRenderTarget::ReadPixels() {
  Resolve();
  const size_t rowBytes = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> bottomFirst(rowBytes * static_cast<size_t>(height_));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
  // Rows are packed without padding, matching rowBytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL counts rows from the bottom; images (and PNG) from the top.
  std::vector<uint8_t> topFirst(bottomFirst.size());
  // Copies whole rows in reverse order: with 3 rows, row 0 of the image comes from GL row 2.
  for (int y = 0; y < height_; ++y)
    std::memcpy(topFirst.data() + static_cast<size_t>(y) * rowBytes,
                bottomFirst.data() + static_cast<size_t>(height_ - 1 - y) * rowBytes, rowBytes);
  return topFirst;
}

}  // namespace engine
