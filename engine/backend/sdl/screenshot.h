#pragma once
// Screenshots: the last frame of a render target written as a PNG file (SDL2_image).

#include <string>

namespace engine {

class GlRenderTarget;

// Empty on success, else one line saying why the file could not be written.
std::string SaveScreenshot(GlRenderTarget& target, const std::string& path);

}  // namespace engine
