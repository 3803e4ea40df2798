#pragma once
// RenderQueue: what one camera draws in one frame, worked out without any graphics API, so a
// backend only uploads and draws and a headless test can look at the batching.
//
// Every active renderer and particle joins the batch of its (mesh, material): one instanced
// draw per batch, each instance carrying its model matrix and colour. The order is the order a
// backend must draw in: opaque batches, then the contact shadows, then transparent instances
// sorted back to front (runs of the same mesh and material still share a draw).

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/color.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer;
class ParticleSystem;

// The per-instance data a backend streams: 80 bytes, laid out for a vertex buffer.
struct InstanceData {
  glm::mat4 Model{1.f};
  glm::vec4 Color{1.f};
};

enum class BatchKind {
  Surface,             // a mesh with its material
  ContactShadowRound,  // soft dark spots on the ground under objects
  ContactShadowSquare, // the same with squarer corners, under cubes
};

struct DrawBatch {
  BatchKind Kind = BatchKind::Surface;
  const Mesh* MeshData = nullptr;
  const Material* MaterialData = nullptr;  // null for contact shadows
  uint32_t FirstInstance = 0;
  uint32_t InstanceCount = 0;
};

struct CameraView {
  glm::mat4 View{1.f};
  glm::mat4 Projection{1.f};
  glm::mat4 ViewProjection{1.f};
  glm::vec3 Position{0.f};
  glm::vec3 Forward{0.f, 0.f, 1.f};
  CameraClear ClearFlags = CameraClear::SolidColor;
  Color ClearColor;
  bool UseBackgroundGradient = false;
  Color BackgroundBottomColor;
  // The size of what it draws into, the layers it sees, and whether that is a texture (which
  // keeps the clear colour's alpha, so a picture can be shown over something else).
  int PixelWidth = 1;
  int PixelHeight = 1;
  uint32_t CullingMask = 0xFFFFFFFFu;
  bool ToTexture = false;
};

class RenderQueue {
 public:
  // Gathers everything camera sees now. Reuses its buffers: a steady scene allocates nothing.
  void Build(const Camera& camera);

  const CameraView& View() const { return view_; }
  const LightingData& Lighting() const { return lighting_; }
  const std::vector<DrawBatch>& Batches() const { return batches_; }
  const std::vector<InstanceData>& Instances() const { return instances_; }

 private:
  struct Group {
    const Mesh* MeshData = nullptr;
    const Material* MaterialData = nullptr;
    std::vector<InstanceData> Items;
  };
  struct TransparentItem {
    float Depth = 0.f;
    const Mesh* MeshData = nullptr;
    const Material* MaterialData = nullptr;
    InstanceData Instance;
  };

  void AddSurface(const Mesh* mesh, const Material* material, const glm::mat4& model, const Color& color);
  void AddRenderer(const MeshRenderer& renderer, const Camera& camera);
  // The mesh itself, or its low-detail stand-in when it would be drawn too small to tell.
  const Mesh* ChooseDetail(const Mesh& mesh, const glm::mat4& model) const;
  void AddContactShadow(const Mesh& mesh, const glm::mat4& model);
  void AddParticles(const ParticleSystem& system, const Camera& camera);
  Group& GroupFor(const Mesh* mesh, const Material* material);
  void FlushInstances(BatchKind kind, const Mesh* mesh, const Material* material, const std::vector<InstanceData>& items);
  void FlushTransparent();

  CameraView view_;
  LightingData lighting_;
  // Screen pixels per world unit: at distance 1 for a perspective camera, everywhere for an
  // orthographic one.
  float pixelsPerUnit_ = 1.f;
  bool orthographic_ = false;
  std::vector<DrawBatch> batches_;
  std::vector<InstanceData> instances_;
  std::vector<Group> opaque_;
  size_t opaqueUsed_ = 0;
  std::vector<InstanceData> roundShadows_;
  std::vector<InstanceData> squareShadows_;
  std::vector<TransparentItem> transparent_;
  size_t lastGroup_ = 0;
};

}  // namespace engine
