/*
 * Holds the GLSL text as raw string literals, handed to the GL compiler as it stands. Each
 * #version directive follows the opening parenthesis directly because GLSL ES 3.00 demands it on
 * the very first line. Fragment inputs must match the vertex outputs in name and type: the shadow
 * stage declares the same four inputs as the surface stage and so fits the surface vertex shader.
 * The scene shaders write straight alpha while the UI quads write premultiplied alpha, so the two
 * need different blend functions.
 */
#include "engine/backend/sdl/gl_shader_sources.h"

namespace engine::gl_shaders {

// The attribute locations must agree with the slot constants in the header. The normal trick holds
// for a model matrix made of rotation times scale; shear would break it. With scale (2, 1, 1),
// normal (0.7, 0.7, 0) is divided by (4, 1, 1) to (0.175, 0.7, 0) and multiplied back to (0.35,
// 0.7, 0), which leans away from the stretched axis as it should. The result is not unit length,
// so the fragment stage normalizes it. The 1e-8 floor avoids a division by zero when an axis is
// scaled to nothing.
const char* const SurfaceVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aTint;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aColor;

uniform mat4 uViewProjection;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;

void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Normals of a rotated and scaled mesh: rotation times inverse scale, which is the
  // inverse transpose of the model matrix without inverting one per vertex.
  mat3 m = mat3(model);
  vec3 scale2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-8));
  vNormal = m * (aNormal / scale2);
  vWorldPosition = world.xyz;
  vUv = aUv;
  vColor = aColor * aTint;
  gl_Position = uViewProjection * world;
}
)";

// Unlit surfaces return early, so their display values go out without a round trip through linear
// space. The lit path uses uLightDirection without normalizing it, so it must arrive with unit
// length. Wrapping gives a diffuse of 0.2 where the light just grazes (ndl 0) and reaches 0 at ndl
// -0.25; the smoothstep on ndl keeps highlights off that wrapped zone. Shoulder leaves values up
// to 0.8 alone and approaches 1 above: an input of 1.0 becomes about 0.93. Back faces flip the
// normal so that both sides of a sheet are lit.
const char* const SurfaceFragment = R"(#version 300 es
precision highp float;

in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;      // linear, intensity included
uniform vec3 uAmbientSky;      // linear
uniform vec3 uAmbientGround;   // linear
uniform float uSpecular;
uniform float uShininess;
uniform int uLit;
uniform int uSoftDisc;
uniform int uHasTexture;
uniform sampler2D uTexture;

out vec4 fragColor;

// Colours arrive as display (sRGB) values; light adds up in linear space.
vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToDisplay(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }
// Bright highlights roll off towards white instead of clipping into a flat patch.
vec3 Shoulder(vec3 c) {
  vec3 over = max(c - 0.8, vec3(0.0));
  return min(c, vec3(0.8)) + 0.2 * (1.0 - exp(-over / 0.2));
}

void main() {
  vec4 base = vColor;
  if (uHasTexture != 0) base *= texture(uTexture, vUv);
  if (uSoftDisc != 0) {
    float f = clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0);
    base.a *= f * f * (3.0 - 2.0 * f);
  }
  if (uLit == 0) {
    fragColor = base;
    return;
  }
  vec3 albedo = ToLinear(base.rgb);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toLight = -uLightDirection;
  vec3 toEye = normalize(uCameraPosition - vWorldPosition);
  float ndl = dot(n, toLight);
  // Wrapped diffuse: the shadow side is not black and the terminator is soft.
  float diffuse = clamp((ndl + 0.25) / 1.25, 0.0, 1.0);
  vec3 hemisphere = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 halfway = normalize(toLight + toEye);
  float specular = pow(max(dot(n, halfway), 0.0), uShininess) * uSpecular * smoothstep(0.0, 0.3, ndl);
  // A faint rim of sky light separates shapes from the background.
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 4.0) * 0.25;
  vec3 color = albedo * (hemisphere + uLightColor * diffuse) + uLightColor * specular + uAmbientSky * rim * (0.3 + albedo);
  fragColor = vec4(ToDisplay(Shoulder(color)), base.a);
}
)";

const char* const ShadowFragment = R"(#version 300 es
precision highp float;

in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

uniform float uSquareness;  // 2 gives a disc, larger values a rounder-cornered square

out vec4 fragColor;

void main() {
  vec2 p = abs(vUv * 2.0 - 1.0);
  float d = pow(pow(p.x, uSquareness) + pow(p.y, uSquareness), 1.0 / uSquareness);
  // Dark up to about the object's edge, then a soft falloff well past it.
  float a = 1.0 - smoothstep(0.5, 1.0, d);
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Needs a draw of three vertices and no attributes. The corners are (-1, -1), (3, -1) and (-1, 3),
// so after clipping vHeight runs from 0 at the bottom edge to 1 at the top, although it is 2 at
// the third vertex.
const char* const BackgroundVertex = R"(#version 300 es
out float vHeight;
void main() {
  // One triangle that covers the screen.
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vHeight = corner.y * 0.5 + 0.5;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// The smoothstep flattens the gradient near both edges: a quarter of the way up, the mix holds
// about 16% of uTop. The noise depends on the pixel position alone, so the pattern stands still
// from frame to frame.
const char* const BackgroundFragment = R"(#version 300 es
precision highp float;

in float vHeight;
uniform vec3 uTop;
uniform vec3 uBottom;

out vec4 fragColor;

void main() {
  vec3 color = mix(uBottom, uTop, smoothstep(0.0, 1.0, vHeight));
  // Half a step of noise hides the bands a slow 8-bit gradient would show.
  float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
  fragColor = vec4(color + (noise - 0.5) / 255.0, 1.0);
}
)";

// [SECTION] UI quads: rectangles, images with fill and corners, distance-field text

const char* const UiQuadVertex = R"(#version 300 es
layout(location = 0) in vec4 aClip;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
layout(location = 6) in vec4 aOutline;
layout(location = 7) in vec2 aText;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec4 vFill;
out vec4 vOutline;
out vec2 vText;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  vFill = aFill;
  vOutline = aOutline;
  vText = aText;
  gl_Position = aClip;
}
)";

// Shape: half size, corner radius, mode. Fill: start angle, amount of a turn, direction
// (+1 counter-clockwise), on. Text: how far out the outline reaches in distance units.
// Output is premultiplied alpha.
const char* const UiQuadFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in vec4 vFill;
in vec4 vOutline;
in vec2 vText;
out vec4 fragColor;
const float kTurn = 6.28318530718;
void main() {
  vec4 c;
  if (vShape.w < 0.5) {
    c = vec4(vColor.rgb * vColor.a, vColor.a);
  } else if (vShape.w < 1.5) {
    vec4 t = vColor * texture(uTexture, vUv);
    c = vec4(t.rgb * t.a, t.a);
  } else {
    float d = texture(uTexture, vUv).r;
    float aa = max(fwidth(d) * 0.7, 1e-3);
    float body = smoothstep(0.5 - aa, 0.5 + aa, d);
    float edge = 0.5 - vText.x;
    float ring = smoothstep(edge - aa, edge + aa, d);
    vec4 f = vec4(vColor.rgb * vColor.a, vColor.a) * body;
    vec4 o = vec4(vOutline.rgb * vOutline.a, vOutline.a) * ring;
    c = f + o * (1.0 - f.a);
  }
  if (vShape.z > 0.0) {
    vec2 q = abs(vLocal) - vShape.xy + vShape.z;
    float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    c *= clamp(0.5 - dist / max(fwidth(dist), 1e-4), 0.0, 1.0);
  }
  if (vFill.w > 0.5) {
    vec2 p = vLocal / max(vShape.xy, vec2(1e-4));
    float swept = mod((atan(p.y, p.x) - vFill.x) * vFill.z, kTurn);
    if (swept > vFill.y * kTurn) discard;
  }
  fragColor = c;
}
)";

}  // namespace engine::gl_shaders
