/*
 * Uploads a mesh the first time it is asked for and hands back the same GL objects until they have
 * been idle too long. Get stamps each entry with the caller's frame number, and Evict compares
 * those stamps with the current frame, so both must be given the same counter. Every path that
 * drops an entry goes through Release, and all of it needs the GL context current.
 */
#include "engine/backend/sdl/gl_mesh_cache.h"

#include <cstddef>

#include "engine/backend/sdl/gl_shader_sources.h"

namespace engine {
namespace {

// With a buffer bound, GL reads the attribute "pointer" as a byte offset into it.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [id, mesh] : meshes_) Release(mesh);
}

// Looks up by id alone, so the mesh's data is read only when the id has no entry. The reference
// stays valid while other meshes are added, until Evict drops this entry.
const GlMesh& GlMeshCache::Get(const Mesh& mesh, int64_t frame) {
  auto it = meshes_.find(mesh.Id());
  if (it == meshes_.end()) it = meshes_.emplace(mesh.Id(), Upload(mesh)).first;
  it->second.LastUsedFrame = frame;
  return it->second;
}

void GlMeshCache::Evict(int64_t frame, int64_t maxIdleFrames) {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // With a limit of 600 at frame 1200, an entry last used in frame 600 stays and one from 599
    // goes.
    if (frame - it->second.LastUsedFrame > maxIdleFrames) {
      Release(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

GlMesh GlMeshCache::Upload(const Mesh& mesh) {
  GlMesh gpu;
  glGenVertexArrays(1, &gpu.VertexArray);
  glBindVertexArray(gpu.VertexArray);
  glGenBuffers(1, &gpu.VertexBuffer);
  // Must be bound before the attribute calls: each glVertexAttribPointer records the array buffer
  // bound at that moment.
  glBindBuffer(GL_ARRAY_BUFFER, gpu.VertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Vertex)),
               mesh.Vertices().data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(gl_shaders::kPosition);
  glVertexAttribPointer(gl_shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, Position)));
  glEnableVertexAttribArray(gl_shaders::kNormal);
  glVertexAttribPointer(gl_shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, Normal)));
  glEnableVertexAttribArray(gl_shaders::kUv);
  glVertexAttribPointer(gl_shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, Uv)));
  glEnableVertexAttribArray(gl_shaders::kTint);
  glVertexAttribPointer(gl_shaders::kTint, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, Tint)));
  glGenBuffers(1, &gpu.IndexBuffer);
  // The index buffer binding belongs to the vertex array, so it is made while that is still bound
  // and a draw needs to bind only the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.IndexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
               mesh.Indices().data(), GL_STATIC_DRAW);
  gpu.IndexCount = static_cast<GLsizei>(mesh.Indices().size());
  // Unbound so that later buffer or attribute calls cannot change this mesh's vertex array.
  glBindVertexArray(0);
  return gpu;
}

void GlMeshCache::Release(GlMesh& mesh) {
  glDeleteVertexArrays(1, &mesh.VertexArray);
  glDeleteBuffers(1, &mesh.VertexBuffer);
  glDeleteBuffers(1, &mesh.IndexBuffer);
  mesh = {};
}

}  // namespace engine
