#pragma once
// GlRenderer: draws the 3D scene with OpenGL ES 3.0 into the bound render target. For every
// camera in depth order it builds a RenderQueue, clears (or paints the background gradient),
// streams all instance data of the frame into one buffer and issues one instanced draw per
// batch: opaque surfaces, then contact shadows, then transparent surfaces back to front.
// Cameras that draw into a texture go first, each into its own target of GlTextureTargets.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/backend/sdl/gl_headers.h"
#include "engine/backend/sdl/gl_mesh_cache.h"
#include "engine/backend/sdl/gl_shader_program.h"
#include "engine/backend/sdl/gl_texture_cache.h"
#include "engine/backend/sdl/gl_texture_targets.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_stats.h"

namespace engine {

class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders; needs the GL context current.
  bool Init(std::string& error);
  // Draws the texture cameras into their targets, then every screen camera into the bound
  // framebuffer of width x height pixels (bound again afterwards).
  void RenderScene(int width, int height);
  // Called for the main camera, and for every texture camera, between its opaque and its
  // transparent surfaces, with the depth buffer of what it draws into bound: world-space
  // labels go there, so that cubes hide them and glows still shine over them.
  void SetAfterOpaque(std::function<void(const CameraView&)> draw) { afterOpaque_ = std::move(draw); }
  // Where the texture cameras draw (and materials find render-target textures); none: those
  // cameras draw nothing.
  void SetTextureTargets(GlTextureTargets* targets);
  const RenderStats& Stats() const { return stats_; }

 private:
  struct SurfaceUniforms {
    GLint ViewProjection = -1, CameraPosition = -1, LightDirection = -1, LightColor = -1, AmbientSky = -1,
          AmbientGround = -1, Specular = -1, Shininess = -1, Lit = -1, SoftDisc = -1, HasTexture = -1, Texture = -1;
  };
  enum class Blend { Off, Alpha, Additive };

  void DrawTextureCameras();
  void DrawCamera(const Camera& camera, bool withLabels);
  void Clear(const CameraView& view);
  void UploadInstances();
  void SetFrameUniforms();
  void Draw(const DrawBatch& batch);
  void BindInstances(uint32_t firstInstance);
  void SetBlend(Blend blend);

  GlShaderProgram surface_;
  GlShaderProgram shadow_;
  GlShaderProgram background_;
  SurfaceUniforms surfaceUniforms_;
  GLint shadowViewProjection_ = -1;
  GLint shadowSquareness_ = -1;
  GLint backgroundTop_ = -1;
  GLint backgroundBottom_ = -1;
  // Instance data goes round a few buffers, so that a camera never rewrites a buffer the GPU
  // may still be drawing from, and no frame has to ask the driver for fresh storage.
  static constexpr size_t kInstanceBuffers = 4;
  GLuint instanceBuffers_[kInstanceBuffers] = {};
  size_t instanceCapacity_[kInstanceBuffers] = {};  // in instances
  size_t currentInstanceBuffer_ = 0;
  GLuint emptyVertexArray_ = 0;  // the background triangle needs no attributes
  GLuint whiteTexture_ = 0;

  std::function<void(const CameraView&)> afterOpaque_;
  RenderQueue queue_;
  GlMeshCache meshes_;
  GlTextureCache textures_;
  GlTextureTargets* textureTargets_ = nullptr;
  bool textureTargetFailed_ = false;
  RenderStats stats_;
  int64_t frame_ = 0;
};

}  // namespace engine
