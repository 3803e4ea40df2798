#pragma once
// Texture: an image a material or a UI image can draw with. Either pixels made in code (RGBA,
// 8 bits per channel, first row at the top), a file the backend decodes the first time it
// draws it (so headless runs never touch image files), or a render target: a picture of the
// given size that a camera draws into every frame (Camera::TargetTexture) and that is then
// shown like any other. A render target has no pixels here; a backend without a GPU draws
// nothing into it, so it shows as empty. Immutable; the backend keys its copy by Id().

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
 public:
  static std::shared_ptr<const Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
  static std::shared_ptr<const Texture> FromFile(std::string path);
  static std::shared_ptr<const Texture> RenderTarget(int width, int height);

  uint32_t Id() const { return id_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // Non-empty for a file texture.
  const std::string& Path() const { return path_; }
  bool IsRenderTarget() const { return renderTarget_; }

  Texture(int width, int height, std::vector<uint8_t> rgba, std::string path, bool renderTarget = false);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  std::string path_;
  uint32_t id_;
  bool renderTarget_;
};

}  // namespace engine
