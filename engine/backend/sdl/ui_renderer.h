#pragma once
// UiRenderer: draws the UI canvases over the 3D scene, and the world-space labels into it,
// with OpenGL ES 3. Every element becomes a quad of one shader that does plain colour,
// textures, rounded corners (a distance to the rounded box, per pixel), radial fills (an
// angle test, per pixel) and distance-field text with outlines, so a whole screen of UI costs
// a few draw calls: a new batch starts only when the texture has to change.
//
// The platform calls Render after the 3D scene with the GL context current and the target
// framebuffer bound; RenderWorldText during the scene pass, after opaque geometry, with the
// scene's depth buffer still bound. Both leave the GL state they change as they found it.
// Destroy the renderer while the context is still current.

#include <cstdint>
#include <filesystem>
#include <memory>

#include <glm/mat4x4.hpp>

namespace engine {

class FontMetrics;
class GlTextureTargets;
class Runtime;
class TextAtlas;

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Opens the font (<assetDir>/fonts/, then the system's) and builds the GL objects. Needs a
  // current GLES 3 context. False, logged, when there is no font or the shader fails; the
  // renderer then draws nothing.
  bool Init(const std::filesystem::path& assetDir);

  // Every root canvas at the target's size (in pixels), bottom canvas first. Sets the canvases'
  // screen size to the target, so that hit tests match what was drawn.
  void Render(Runtime& runtime, int targetWidth, int targetHeight);

  // Every enabled WorldText on a layer of cullingMask, as text quads at its object's position,
  // facing the camera unless it says otherwise, depth-tested against the scene (not written),
  // farthest first.
  void RenderWorldText(Runtime& runtime, const glm::mat4& view, const glm::mat4& projection, int targetWidth,
                       int targetHeight, uint32_t cullingMask = 0xFFFFFFFFu);

  // Where images find the pictures of cameras that draw into textures.
  void SetTextureTargets(GlTextureTargets* targets);

  // The real font's metrics, for measuring text outside drawing. Valid after Init.
  FontMetrics& Metrics();
  TextAtlas& Atlas();

  // Draw calls issued by the last Render or RenderWorldText.
  int LastDrawCalls() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
