#pragma once
// The renderer's GLSL ES 3.00 sources: lit and unlit surfaces (instanced), contact shadows,
// the background gradient and the UI's quads.

namespace engine::gl_shaders {

// Attribute slots shared by the mesh and instance buffers.
inline constexpr unsigned kPosition = 0;
inline constexpr unsigned kNormal = 1;
inline constexpr unsigned kUv = 2;
inline constexpr unsigned kTint = 3;
inline constexpr unsigned kModel0 = 4;  // four columns: 4..7
inline constexpr unsigned kColor = 8;

extern const char* const SurfaceVertex;
extern const char* const SurfaceFragment;
extern const char* const ShadowFragment;
extern const char* const BackgroundVertex;
extern const char* const BackgroundFragment;
// The UI's own vertex layout (locations 0..7: clip position, uv, colour, local point, shape,
// fill, outline, text), separate from the mesh slots above.
extern const char* const UiQuadVertex;
extern const char* const UiQuadFragment;

}  // namespace engine::gl_shaders
