#pragma once
// GlMeshCache: the GPU copy of each Mesh drawn, keyed by mesh id: a vertex array with the
// mesh's vertex and index buffers, whose instance attributes the renderer points at its
// instance stream before each draw. Entries not drawn for a while are let go, so meshes the
// game made and dropped do not pile up on the GPU.

#include <cstdint>
#include <unordered_map>

#include "engine/backend/sdl/gl_headers.h"
#include "engine/render/mesh.h"

namespace engine {

struct GlMesh {
  GLuint VertexArray = 0;
  GLuint VertexBuffer = 0;
  GLuint IndexBuffer = 0;
  GLsizei IndexCount = 0;
  int64_t LastUsedFrame = 0;
};

class GlMeshCache {
 public:
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // Uploads on first use. frame marks the entry as in use.
  const GlMesh& Get(const Mesh& mesh, int64_t frame);
  // Drops entries unused since before frame - maxIdleFrames.
  void Evict(int64_t frame, int64_t maxIdleFrames);
  size_t Size() const { return meshes_.size(); }

 private:
  static GlMesh Upload(const Mesh& mesh);
  static void Release(GlMesh& mesh);

  std::unordered_map<uint32_t, GlMesh> meshes_;
};

}  // namespace engine
