/*
 * Draws a frame by running each camera through the same steps: build the draw queue, clear, upload
 * the instances, set the uniforms, then draw opaque batches, labels and transparent batches.
 * RenderScene starts with the cameras that draw into textures and goes on to those for the
 * framebuffer the caller has bound. Init must have succeeded before that. The queue and the
 * current instance buffer are shared by all cameras and hold one camera's data at a time, so a
 * camera must be finished before the next begins. Each draw sets the program, blending, culling
 * and depth writes it needs rather than trusting the last one.
 */
#include "engine/backend/sdl/gl_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/sdl/gl_shader_sources.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// GPU copies of meshes and textures nobody drew for this many frames are let go.
constexpr int64_t kMaxIdleFrames = 600;

// Attribute "pointers" are byte offsets into the bound buffer.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Approximates sRGB decoding with a power of 2.2, so 0.5 becomes about 0.22. Alpha is dropped.
glm::vec3 ToLinear(const Color& c) { return {std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)}; }

}  // namespace

GlRenderer::~GlRenderer() {
  glDeleteBuffers(static_cast<GLsizei>(kInstanceBuffers), instanceBuffers_);
  if (emptyVertexArray_) glDeleteVertexArrays(1, &emptyVertexArray_);
  if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
}

// Stops at the first program that fails to build, with error passed on from Build. Needs the GL
// context current.
bool GlRenderer::Init(std::string& error) {
  if (!surface_.Build("surface", gl_shaders::SurfaceVertex, gl_shaders::SurfaceFragment, error)) return false;
  // Shares the surface vertex shader, so shadows take the same vertex and instance attributes as
  // surfaces.
  if (!shadow_.Build("contact shadow", gl_shaders::SurfaceVertex, gl_shaders::ShadowFragment, error)) return false;
  if (!background_.Build("background", gl_shaders::BackgroundVertex, gl_shaders::BackgroundFragment, error))
    return false;
  SurfaceUniforms& u = surfaceUniforms_;
  u.ViewProjection = surface_.Uniform("uViewProjection");
  u.CameraPosition = surface_.Uniform("uCameraPosition");
  u.LightDirection = surface_.Uniform("uLightDirection");
  u.LightColor = surface_.Uniform("uLightColor");
  u.AmbientSky = surface_.Uniform("uAmbientSky");
  u.AmbientGround = surface_.Uniform("uAmbientGround");
  u.Specular = surface_.Uniform("uSpecular");
  u.Shininess = surface_.Uniform("uShininess");
  u.Lit = surface_.Uniform("uLit");
  u.SoftDisc = surface_.Uniform("uSoftDisc");
  u.HasTexture = surface_.Uniform("uHasTexture");
  u.Texture = surface_.Uniform("uTexture");
  shadowViewProjection_ = shadow_.Uniform("uViewProjection");
  shadowSquareness_ = shadow_.Uniform("uSquareness");
  backgroundTop_ = background_.Uniform("uTop");
  backgroundBottom_ = background_.Uniform("uBottom");

  glGenBuffers(static_cast<GLsizei>(kInstanceBuffers), instanceBuffers_);
  // Used by the background, which draws three vertices without any vertex buffer.
  glGenVertexArrays(1, &emptyVertexArray_);
  // Bound for untextured materials so that the sampler always has something valid to read.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; with only level 0 present the texture would be
  // incomplete and would not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

// The renderer and its texture cache must share the same targets, so that a picture drawn by a
// camera is the one a material samples. With null, texture cameras are skipped.
void GlRenderer::SetTextureTargets(GlTextureTargets* targets) {
  textureTargets_ = targets;
  textures_.SetTextureTargets(targets);
}

void GlRenderer::RenderScene(int width, int height) {
  ++frame_;
  stats_ = {};
  GLint screen = 0;
  // The caller's framebuffer is remembered here because drawing the texture cameras binds others.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen);
  // First, so that whatever shows their pictures (the UI, a material) has this frame's.
  DrawTextureCameras();
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
  glViewport(0, 0, width, height);
  const std::vector<Camera*> cameras = Camera::AllInDrawOrder();
  // Every camera gets its size before the first one is drawn.
  for (Camera* c : cameras) c->SetPixelSize(width, height);
  if (cameras.empty()) {
    // Nothing looks at the scene: a plain dark frame rather than last frame's leftovers.
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClearDepthf(1.f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Labels go with the first screen camera only, so they are not repeated by cameras layered on
  // top.
  for (const Camera* c : cameras) DrawCamera(*c, c == cameras.front());
  // From here on GL is put back to a plain state, so that what draws next does not inherit
  // culling, depth testing, offset or blending from the last batch.
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  SetBlend(Blend::Off);
  // Eviction runs every 120 frames, so entries outlive the limit a little: a mesh last drawn in
  // frame 1 is kept at frame 600 (idle for 599) and released at frame 720.
  if (frame_ % 120 == 0) {
    meshes_.Evict(frame_, kMaxIdleFrames);
    textures_.Evict(frame_, kMaxIdleFrames);
  }
}

void GlRenderer::DrawTextureCameras() {
  if (!textureTargets_) return;
  for (Camera* camera : Camera::TextureCamerasInDrawOrder()) {
    std::string error;
    // Relies on the list holding only cameras whose TargetTexture is set.
    GlRenderTarget* target = textureTargets_->Ensure(*camera->TargetTexture, error);
    if (!target) {
      // The flag stays set, so a target that fails in every frame is logged once. The camera is
      // skipped and the others still draw.
      if (!textureTargetFailed_) Log::Error("cannot render into a texture: {}", error);
      textureTargetFailed_ = true;
      continue;
    }
    target->BindForDrawing();
    camera->SetPixelSize(target->Width(), target->Height());
    DrawCamera(*camera, true);
    // With MSAA the texture gets its picture only here, so this has to come before anything
    // samples it.
    target->Resolve();
  }
}

void GlRenderer::DrawCamera(const Camera& camera, bool withLabels) {
  queue_.Build(camera);
  ++stats_.Cameras;
  // Comes before the check for empty batches, so a camera that sees nothing still shows its
  // background.
  Clear(queue_.View());
  const auto& batches = queue_.Batches();
  // Splits the list at the first transparent surface. Everything from there on is drawn after the
  // labels, so the queue has to put transparent surfaces last. With none, this is the end and the
  // second loop does nothing.
  const auto firstTransparent = std::find_if(batches.begin(), batches.end(), [](const DrawBatch& b) {
    return b.Kind == BatchKind::Surface && b.MaterialData->Transparent;
  });
  if (batches.empty()) {
    if (withLabels && afterOpaque_) afterOpaque_(queue_.View());
    return;
  }
  UploadInstances();
  // Runs once per camera, since the uniforms hold that camera's view.
  SetFrameUniforms();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Meshes wind counter-clockwise seen from outside in the game's left-handed space; the
  // z mirror of the view matrix turns that into clockwise on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  for (auto it = batches.begin(); it != firstTransparent; ++it) Draw(*it);
  if (withLabels && afterOpaque_) {
    // Unbound so that the callback cannot change the vertex array of the mesh drawn last.
    glBindVertexArray(0);
    afterOpaque_(queue_.View());
    // The labels may leave any program and blending; the surfaces set their own again.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
  }
  for (auto it = firstTransparent; it != batches.end(); ++it) Draw(*it);
}

void GlRenderer::Clear(const CameraView& view) {
  // glClear obeys the depth mask, and a transparent or shadow batch of the previous camera may
  // have left it off; the depth clear would then do nothing.
  glDepthMask(GL_TRUE);
  glClearDepthf(1.f);
  if (view.ClearFlags == CameraClear::Nothing) return;
  if (view.ClearFlags == CameraClear::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
    return;
  }
  if (!view.UseBackgroundGradient) {
    // On screen alpha is forced to 1, while a texture keeps the camera's own alpha and so can have
    // a see-through background.
    glClearColor(view.ClearColor.r, view.ClearColor.g, view.ClearColor.b, view.ToTexture ? view.ClearColor.a : 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  // Only depth is cleared, as the gradient drawn below supplies the colour. With the depth test
  // off that draw writes no depth, so the cleared value stays for the scene.
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  SetBlend(Blend::Off);
  background_.Use();
  glUniform3f(backgroundTop_, view.ClearColor.r, view.ClearColor.g, view.ClearColor.b);
  glUniform3f(backgroundBottom_, view.BackgroundBottomColor.r, view.BackgroundBottomColor.g,
              view.BackgroundBottomColor.b);
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.DrawCalls;
}

void GlRenderer::UploadInstances() {
  const auto& instances = queue_.Instances();
  // Moves on to the next buffer at each upload, so that new data does not at once overwrite a
  // buffer the GL may still be reading for earlier draws.
  currentInstanceBuffer_ = (currentInstanceBuffer_ + 1) % kInstanceBuffers;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffers_[currentInstanceBuffer_]);
  size_t& capacity = instanceCapacity_[currentInstanceBuffer_];
  if (instances.size() > capacity) {
    // Capacity counts instances, not bytes, and grows by half as much again to avoid a new
    // allocation for each small increase: 2000 instances make room for 3000, and 100 make room for
    // 1024.
    capacity = std::max<size_t>(instances.size() * 3 / 2, 1024);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(InstanceData)), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                  instances.data());
  stats_.Instances += static_cast<int>(instances.size());
}

void GlRenderer::SetFrameUniforms() {
  const CameraView& view = queue_.View();
  const LightingData& light = queue_.Lighting();
  // glUniform calls write to the program in use, so each group has to follow its own Use.
  surface_.Use();
  const SurfaceUniforms& u = surfaceUniforms_;
  glUniformMatrix4fv(u.ViewProjection, 1, GL_FALSE, glm::value_ptr(view.ViewProjection));
  glUniform3fv(u.CameraPosition, 1, glm::value_ptr(view.Position));
  glUniform3fv(u.LightDirection, 1, glm::value_ptr(light.Direction));
  // Intensity is applied after the conversion, so doubling it doubles the linear light.
  const glm::vec3 lightColor = ToLinear(light.LightColor) * light.Intensity;
  glUniform3fv(u.LightColor, 1, glm::value_ptr(lightColor));
  const glm::vec3 sky = ToLinear(light.AmbientSkyColor);
  const glm::vec3 ground = ToLinear(light.AmbientGroundColor);
  glUniform3fv(u.AmbientSky, 1, glm::value_ptr(sky));
  glUniform3fv(u.AmbientGround, 1, glm::value_ptr(ground));
  // Unit 0, matching the GL_TEXTURE0 that Draw binds to.
  glUniform1i(u.Texture, 0);
  shadow_.Use();
  glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, glm::value_ptr(view.ViewProjection));
}

// GL ES 3.0 has no draw call that takes a first instance, so the attributes are pointed at the
// batch's first instance instead. They are recorded in the bound vertex array, which means the
// mesh's own must be bound before this.
void GlRenderer::BindInstances(uint32_t firstInstance) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffers_[currentInstanceBuffer_]);
  const size_t base = static_cast<size_t>(firstInstance) * sizeof(InstanceData);
  const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  // A 4x4 matrix takes four attribute slots, one per column of 16 bytes, so column 2 starts 32
  // bytes in. The matrix has to be the first member of InstanceData, as no member offset is added.
  for (unsigned column = 0; column < 4; ++column) {
    const unsigned slot = gl_shaders::kModel0 + column;
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + column * sizeof(glm::vec4)));
    // A divisor of 1 steps the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(slot, 1);
  }
  glEnableVertexAttribArray(gl_shaders::kColor);
  glVertexAttribPointer(gl_shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, Color)));
  glVertexAttribDivisor(gl_shaders::kColor, 1);
}

// Alpha mode with a source alpha of 0.5 leaves a target alpha of 1 at 0.5 + 1 * 0.5 = 1, and turns
// 0 into 0.5. Additive mode adds colour and leaves the target's alpha alone.
void GlRenderer::SetBlend(Blend blend) {
  if (blend == Blend::Off) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha is accumulated so that the frame stays opaque where anything opaque was drawn.
  if (blend == Blend::Alpha)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
}

void GlRenderer::Draw(const DrawBatch& batch) {
  // Passing the frame number also marks the mesh as in use, which keeps it from eviction.
  const GlMesh& mesh = meshes_.Get(*batch.MeshData, frame_);
  if (batch.Kind == BatchKind::Surface) {
    const Material& m = *batch.MaterialData;
    surface_.Use();
    const SurfaceUniforms& u = surfaceUniforms_;
    glUniform1i(u.Lit, m.Lit ? 1 : 0);
    glUniform1i(u.SoftDisc, m.SoftDisc ? 1 : 0);
    glUniform1i(u.HasTexture, m.MainTexture ? 1 : 0);
    glUniform1f(u.Specular, m.Specular);
    // Squaring gives finer control at the low end: smoothness 0 gives 8, 0.5 gives 38 and 1 gives
    // 128. Values outside 0 to 1 are clamped first.
    glUniform1f(u.Shininess, 8.f + 120.f * std::clamp(m.Smoothness, 0.f, 1.f) * std::clamp(m.Smoothness, 0.f, 1.f));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.MainTexture ? textures_.Get(*m.MainTexture, frame_) : whiteTexture_);
    glEnable(GL_CULL_FACE);
    if (m.Transparent) {
      // Over what is behind, without hiding what comes later. Back faces stay culled: a glass
      // cube is one layer of glass, not two blended in whatever order its triangles come.
      glDepthMask(GL_FALSE);
      SetBlend(m.Additive ? Blend::Additive : Blend::Alpha);
    } else {
      glDepthMask(GL_TRUE);
      SetBlend(Blend::Off);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
  } else {
    shadow_.Use();
    glUniform1f(shadowSquareness_, batch.Kind == BatchKind::ContactShadowSquare ? 5.f : 2.f);
    glDisable(GL_CULL_FACE);
    // Shadows are tested against depth but do not write it, so they never hide what is drawn
    // later.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the shadow slightly towards the viewer, so it does not flicker against
    // the surface it lies on.
    glPolygonOffset(-1.f, -2.f);
    SetBlend(Blend::Alpha);
  }
  // Has to come before BindInstances, which writes its attribute pointers into this vertex array.
  glBindVertexArray(mesh.VertexArray);
  BindInstances(batch.FirstInstance);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(batch.InstanceCount));
  ++stats_.DrawCalls;
  ++stats_.Batches;
  // A cube of 36 indices drawn 10 times counts as 12 * 10 = 120 triangles.
  stats_.Triangles += mesh.IndexCount / 3 * static_cast<int>(batch.InstanceCount);
}

}  // namespace engine
