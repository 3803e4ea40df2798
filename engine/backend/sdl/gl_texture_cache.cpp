/*
 * Finds or creates the GL texture for a Texture: Get looks its id up, uploads on a miss and stamps
 * the entry with the frame, and Evict deletes entries whose stamp has grown too old. Render-target
 * textures bypass the map and are looked up in the targets instead. Uploading, evicting and
 * destroying all make GL calls, so the context must be current for each.
 */
#include "engine/backend/sdl/gl_texture_cache.h"

#include <cstring>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// GL's first row is the bottom one; textures are given top row first.
GLuint UploadRgba(int width, int height, const uint8_t* topRowFirst, size_t pitch) {
  std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  // With a height of 4, source row 0 lands in row 3. The pitch may exceed rowBytes, so rows are
  // copied singly and padding is dropped.
  for (int y = 0; y < height; ++y)
    std::memcpy(rows.data() + static_cast<size_t>(height - 1 - y) * rowBytes, topRowFirst + static_cast<size_t>(y) * pitch,
                rowBytes);
  GLuint name = 0;
  glGenTextures(1, &name);
  // The new texture stays bound to the active texture unit, replacing what was bound there.
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return name;
}

GLuint UploadFile(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log::Warning("texture \"{}\" cannot be read ({}); drawing it white", path, IMG_GetError());
    const uint8_t white[4] = {255, 255, 255, 255};
    // The white pixel is cached under the texture's id like a real picture, so the file is not
    // tried again while the entry lives.
    return UploadRgba(1, 1, white, 4);
  }
  // RGBA32 means the bytes R, G, B, A in memory on either endianness, which is what GL_RGBA with
  // unsigned bytes reads.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Warning("texture \"{}\" cannot be converted ({}); drawing it white", path, SDL_GetError());
    const uint8_t white[4] = {255, 255, 255, 255};
    return UploadRgba(1, 1, white, 4);
  }
  SDL_LockSurface(rgba);
  const GLuint name = UploadRgba(rgba->w, rgba->h, static_cast<const uint8_t*>(rgba->pixels), static_cast<size_t>(rgba->pitch));
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return name;
}

}  // namespace

GlTextureCache::~GlTextureCache() {
  for (auto& [id, entry] : textures_) glDeleteTextures(1, &entry.Name);
}

GLuint GlTextureCache::Upload(const Texture& texture) {
  if (!texture.Path().empty()) return UploadFile(texture.Path());
  // In-memory pixels must be tightly packed, four bytes each, top row first.
  return UploadRgba(texture.Width(), texture.Height(), texture.Pixels().data(), static_cast<size_t>(texture.Width()) * 4);
}

GLuint GlTextureCache::Get(const Texture& texture, int64_t frame) {
  if (texture.IsRenderTarget()) return targets_ ? targets_->ColorTexture(texture) : 0;
  auto it = textures_.find(texture.Id());
  if (it == textures_.end()) it = textures_.emplace(texture.Id(), Entry{Upload(texture), frame}).first;
  it->second.LastUsedFrame = frame;
  return it->second.Name;
}

void GlTextureCache::Evict(int64_t frame, int64_t maxIdleFrames) {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // An entry idle for exactly maxIdleFrames stays: with a limit of 600, one last used in frame
    // 100 survives frame 700 and goes in 701.
    if (frame - it->second.LastUsedFrame > maxIdleFrames) {
      glDeleteTextures(1, &it->second.Name);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
