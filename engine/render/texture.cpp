/*
 * Builds the three kinds of texture through one constructor, which gives each its own id; FromFile
 * leaves the size at 0 by 0 and the pixels empty.
 */
#include "engine/render/texture.h"

#include <atomic>
#include <cassert>

namespace engine {
namespace {
uint32_t NextTextureId() {
  // Atomic, so textures made on different threads get different ids. Counting starts at 1.
  static std::atomic<uint32_t> next{1};
  return next++;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string path, bool renderTarget)
    : width_(width),
      height_(height),
      pixels_(std::move(rgba)),
      path_(std::move(path)),
      id_(NextTextureId()),
      renderTarget_(renderTarget) {}

std::shared_ptr<const Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
  // Widening before multiplying avoids int overflow. A 2 by 2 image needs 16 bytes; builds with
  // NDEBUG skip the check.
  assert(width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4 &&
         "pixels must be width x height RGBA bytes");
  return std::make_shared<const Texture>(width, height, std::move(rgba), std::string());
}

std::shared_ptr<const Texture> Texture::FromFile(std::string path) {
  return std::make_shared<const Texture>(0, 0, std::vector<uint8_t>(), std::move(path));
}

std::shared_ptr<const Texture> Texture::RenderTarget(int width, int height) {
  assert(width > 0 && height > 0 && "a render target needs a size");
  return std::make_shared<const Texture>(width, height, std::vector<uint8_t>(), std::string(), true);
}

}  // namespace engine
