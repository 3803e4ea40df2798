/*
 * Reads a render target's pixels back, forces them opaque and writes them as a PNG, returning the
 * reason as text at the first step that fails.
 */
#include "engine/backend/sdl/screenshot.h"

#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/backend/sdl/gl_render_target.h"

namespace engine {

std::string SaveScreenshot(GlRenderTarget& target, const std::string& path) {
  if (target.Width() <= 0 || target.Height() <= 0) return "nothing has been rendered yet";
  std::vector<uint8_t> pixels = target.ReadPixels();
  // What the player saw is opaque, whatever alpha blending left in the buffer.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  // The surface borrows the vector's memory instead of copying it, so pixels must outlive it;
  // freeing the surface leaves the vector untouched.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), target.Width(), target.Height(), 32,
                                                            target.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return fmt::format("cannot make an image of the frame: {}", SDL_GetError());
  const int result = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (result != 0) return fmt::format("cannot write \"{}\": {}", path, IMG_GetError());
  return {};
}

}  // namespace engine
