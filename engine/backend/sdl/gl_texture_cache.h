#pragma once
// GlTextureCache: the GPU copy of each Texture drawn, keyed by texture id. File textures are
// decoded here (SDL2_image) the first time they are drawn; one that cannot be read is one log
// line and draws white. Unused entries are let go like meshes. A render-target texture is not
// uploaded: its picture lives in the GlTextureTargets it is given, and reads as 0 until a
// camera has drawn into it.

#include <cstdint>
#include <unordered_map>

#include "engine/backend/sdl/gl_headers.h"
#include "engine/backend/sdl/gl_texture_targets.h"
#include "engine/render/texture.h"

namespace engine {

class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  GLuint Get(const Texture& texture, int64_t frame);
  // Where render-target textures are found; none: they read as 0.
  void SetTextureTargets(GlTextureTargets* targets) { targets_ = targets; }
  void Evict(int64_t frame, int64_t maxIdleFrames);

 private:
  struct Entry {
    GLuint Name = 0;
    int64_t LastUsedFrame = 0;
  };
  static GLuint Upload(const Texture& texture);

  std::unordered_map<uint32_t, Entry> textures_;
  GlTextureTargets* targets_ = nullptr;
};

}  // namespace engine
