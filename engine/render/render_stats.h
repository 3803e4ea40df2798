#pragma once
// RenderStats: what the last frame cost the GPU side, for tests and benchmarks.

namespace engine {

struct RenderStats {
  int Cameras = 0;
  int DrawCalls = 0;  // every glDraw* of the 3D scene (the UI counts its own)
  int Batches = 0;
  int Instances = 0;
  int Triangles = 0;
};

}  // namespace engine
