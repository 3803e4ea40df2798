#pragma once
// GlTextureTargets: the GPU side of the render-target textures (Texture::RenderTarget): one
// texture-backed GlRenderTarget per texture, made the first time a camera draws into it and
// let go once nothing has drawn or shown it for a while (its Texture is gone, or its camera
// has been off for that long). The scene renderer draws into them; the texture caches of the
// scene and the UI renderers look them up here to sample their last picture.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/backend/sdl/gl_headers.h"
#include "engine/backend/sdl/gl_render_target.h"
#include "engine/render/texture.h"

namespace engine {

class GlTextureTargets {
 public:
  // Multisampled like the screen's target, so a preview's edges are as smooth as the board's.
  static constexpr int kSamples = 4;
  static constexpr int64_t kMaxIdleFrames = 600;

  GlTextureTargets() = default;
  GlTextureTargets(const GlTextureTargets&) = delete;
  GlTextureTargets& operator=(const GlTextureTargets&) = delete;

  // Once per frame, before anything is drawn: the clock the idle count runs on.
  void BeginFrame();
  // The target to draw the texture's picture into, made or remade at its size; null (and the
  // reason in error) when the GL cannot make it.
  GlRenderTarget* Ensure(const Texture& texture, std::string& error);
  // The GL texture holding the last picture drawn into it; 0 when none has been drawn yet.
  GLuint ColorTexture(const Texture& texture);

  size_t Count() const { return targets_.size(); }

 private:
  struct Entry {
    std::unique_ptr<GlRenderTarget> Target;
    int64_t LastUsedFrame = 0;
  };

  std::unordered_map<uint32_t, Entry> targets_;
  int64_t frame_ = 0;
};

}  // namespace engine
