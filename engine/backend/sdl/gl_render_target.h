#pragma once
// GlRenderTarget: the framebuffer a frame is drawn into, of exactly the target size: a
// multisampled colour and depth buffer when MSAA is on, resolved into a plain colour buffer
// that the window is blitted from and screenshots are read from. Drawing into our own buffer
// (also in a window) is what makes a screenshot the requested size and keeps the window and
// offscreen paths one and the same.
//
// The same target, made with ColorStorage::Texture, is what a camera with a TargetTexture
// draws into: its resolved colour is then a GL texture that materials and UI images sample.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/sdl/gl_headers.h"

namespace engine {

// Where the resolved colour lives: a renderbuffer to blit and read from, or a texture to draw with.
enum class ColorStorage { Renderbuffer, Texture };

class GlRenderTarget {
 public:
  explicit GlRenderTarget(ColorStorage storage = ColorStorage::Renderbuffer) : storage_(storage) {}
  ~GlRenderTarget();
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;

  // (Re)makes the buffers when the size or sample count changes. samples <= 1 turns MSAA off;
  // more than the GL offers is clamped.
  bool Ensure(int width, int height, int samples, std::string& error);

  // Binds the framebuffer to draw the frame into, with the viewport covering it.
  void BindForDrawing();
  // Makes the resolved colour buffer hold the last frame drawn (a no-op if it already does).
  void Resolve();
  // Copies the resolved frame into the window's framebuffer (of the same size).
  void BlitToWindow();
  // The last frame as RGBA bytes, top row first.
  std::vector<uint8_t> ReadPixels();

  // The resolved colour as a texture (ColorStorage::Texture only; 0 otherwise or before Ensure).
  GLuint ColorTexture() const { return storage_ == ColorStorage::Texture ? resolveColor_ : 0; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Samples() const { return samples_; }

 private:
  void Release();
  void MakeResolveColor(int width, int height);

  GLuint drawFramebuffer_ = 0;  // the MSAA one, or the resolve one without MSAA
  GLuint msaaColor_ = 0;
  GLuint depth_ = 0;
  GLuint resolveFramebuffer_ = 0;
  GLuint resolveColor_ = 0;  // a renderbuffer, or a texture with ColorStorage::Texture
  ColorStorage storage_;
  int width_ = 0;
  int height_ = 0;
  int samples_ = 0;
  int requestedSamples_ = -1;
  bool resolved_ = true;
};

}  // namespace engine
