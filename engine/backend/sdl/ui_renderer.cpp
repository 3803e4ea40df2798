/*
 * Turns the UI's draw list and the labels standing in the 3D world into textured quads, and draws
 * both through one shader and one set of vertex and index buffers. Init has to succeed first;
 * until then both render calls return without drawing. Each pass clears the shared vectors, turns
 * its items into quads that AddQuad gathers into batches by texture, and hands them to Draw, which
 * uploads everything and issues one draw call per batch. Text has to be laid out before its quads
 * are made, because a new glyph can grow the atlas and so change its texture coordinates.
 */
#include "engine/backend/sdl/ui_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/backend/sdl/gl_headers.h"
#include "engine/backend/sdl/gl_shader_program.h"
#include "engine/backend/sdl/gl_shader_sources.h"
#include "engine/backend/sdl/gl_texture_cache.h"
#include "engine/backend/sdl/text_atlas.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/world_text.h"

namespace engine {
namespace {

// [SECTION] shader

// Modes of a quad (vertex Shape.w), as gl_shaders::UiQuadFragment reads them: plain colour,
// colour times a texture, distance-field text.
constexpr float kModeColour = 0.0f;
constexpr float kModeTexture = 1.0f;
constexpr float kModeText = 2.0f;

// One corner as the shader receives it. AddQuad fills it by position, so a change in member order
// must be made there too, while BuildGl finds each member by its offset.
struct UiVertex {
  glm::vec4 Clip{0.0f};
  glm::vec2 Uv{0.0f};
  glm::vec4 Color{0.0f};
  // Position relative to the centre of the image's full area, in the same units as the half size
  // in Shape; zero for text.
  glm::vec2 Local{0.0f};
  // Half width, half height, corner radius, mode. Text sets only the mode.
  glm::vec4 Shape{0.0f};
  // Radial fill: start, amount, direction, and 1 when the fill is on. All zero means the quad is
  // drawn whole.
  glm::vec4 Fill{0.0f};
  glm::vec4 Outline{0.0f};
  // The outline's reach in distance units comes first; the second number is zero in every quad
  // made here.
  glm::vec2 Text{0.0f};
};

// What one quad shares across its four corners.
struct QuadStyle {
  glm::vec4 Color{1.0f};
  glm::vec4 Shape{0.0f};
  glm::vec4 Fill{0.0f};
  glm::vec4 Outline{0.0f};
  glm::vec2 Text{0.0f};
};

struct Batch {
  GLuint Texture = 0;  // 0: colour only so far, any texture will do
  GLsizei FirstIndex = 0;
  GLsizei IndexCount = 0;
};

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// The outline's reach in distance units for a width in ems, short of the field's end.
float OutlineReach(float widthEms) { return std::clamp(widthEms * TextAtlas::kDistancePerEm, 0.0f, 0.45f); }

// [SECTION] GL state kept around our drawing

class SavedGlState {
 public:
  SavedGlState() {
    blend_ = glIsEnabled(GL_BLEND);
    depthTest_ = glIsEnabled(GL_DEPTH_TEST);
    cull_ = glIsEnabled(GL_CULL_FACE);
    scissor_ = glIsEnabled(GL_SCISSOR_TEST);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask_);
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc_);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb_);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb_);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha_);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha_);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer_);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
    // The texture binding is read from whichever unit is active, so the caller's unit is noted
    // first and unit 0, the one drawn with, is selected before asking.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
    glGetIntegerv(GL_VIEWPORT, viewport_);
  }
  ~SavedGlState() {
    Set(GL_BLEND, blend_);
    Set(GL_DEPTH_TEST, depthTest_);
    Set(GL_CULL_FACE, cull_);
    Set(GL_SCISSOR_TEST, scissor_);
    glDepthMask(depthMask_);
    glDepthFunc(static_cast<GLenum>(depthFunc_));
    glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb_), static_cast<GLenum>(blendDstRgb_),
                        static_cast<GLenum>(blendSrcAlpha_), static_cast<GLenum>(blendDstAlpha_));
    glUseProgram(static_cast<GLuint>(program_));
    glBindVertexArray(static_cast<GLuint>(vertexArray_));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer_));
    // Goes back while unit 0 is still active, the unit it was read from; restoring the active unit
    // first could put this texture on the wrong one.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_));
    glActiveTexture(static_cast<GLenum>(activeTexture_));
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
  }
  SavedGlState(const SavedGlState&) = delete;
  SavedGlState& operator=(const SavedGlState&) = delete;

 private:
  static void Set(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }

  GLboolean blend_, depthTest_, cull_, scissor_, depthMask_ = GL_TRUE;
  GLint depthFunc_ = GL_LESS, blendSrcRgb_ = GL_ONE, blendDstRgb_ = GL_ZERO, blendSrcAlpha_ = GL_ONE,
        blendDstAlpha_ = GL_ZERO, program_ = 0, vertexArray_ = 0, arrayBuffer_ = 0, activeTexture_ = GL_TEXTURE0,
        texture_ = 0;
  GLint viewport_[4] = {0, 0, 0, 0};
};

// SDL_ttf, started for as long as the renderer lives (its start and stop are counted, so
// others may use it too); declared before the atlas so that the fonts close first.
struct TtfLibrary {
  // Set only after TTF_Init succeeded, so that each TTF_Quit answers a start of our own.
  bool Started = false;
  TtfLibrary() = default;
  TtfLibrary(const TtfLibrary&) = delete;
  TtfLibrary& operator=(const TtfLibrary&) = delete;
  ~TtfLibrary() {
    if (Started) TTF_Quit();
  }
};

}  // namespace

// [SECTION] the renderer

struct UiRenderer::Impl {
  TtfLibrary ttf;
  TextAtlas atlas;
  GlTextureCache textures;
  GlShaderProgram program;
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  bool ready = false;
  // Advanced by Render alone, and only when it gets past its size check. The texture cache
  // receives it as the time of use, so eviction counts in these frames.
  int64_t frame = 0;
  // Both passes reset this, so it tells the draw calls of whichever ran last, not of the whole
  // frame.
  int lastDrawCalls = 0;

  // Reused every frame, so that a steady UI allocates nothing.
  std::vector<UiDrawItem> items;
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Batch> batches;
  // Squared distance from the eye, and the label. The pointers are not owned and are read only
  // during the RenderWorldText call that gathered them.
  std::vector<std::pair<float, const WorldText*>> labels;
  // Used by ScreenToClip, so it matters to screen-space quads only. Render sets it after refusing
  // sizes of zero or less, which keeps the division sound.
  glm::vec2 target{1.0f, 1.0f};

  // Runs before the members are destroyed and needs the GL context current. Handles are still zero
  // when BuildGl never ran or its shader failed.
  ~Impl() {
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
  }

  bool BuildGl();
  void BeginQuads();
  // Corners counter-clockwise from the bottom-left, already in clip space.
  void AddQuad(const glm::vec4 (&clip)[4], const glm::vec2 (&uv)[4], const glm::vec2 (&local)[4], const QuadStyle& style,
               GLuint texture);
  // Maps 0..target to -1..1 on both axes with y up, so nothing is flipped: on a 540 x 960 target
  // the point (135, 480) becomes (-0.5, 0).
  glm::vec4 ScreenToClip(glm::vec2 screen) const {
    return {screen.x / target.x * 2.0f - 1.0f, screen.y / target.y * 2.0f - 1.0f, 0.0f, 1.0f};
  }
  void AddImage(const UiImageDraw& image);
  void AddText(const UiTextDraw& text);
  void AddWorldText(const WorldText& label, const glm::mat4& viewProjection, glm::vec3 right, glm::vec3 up);
  void Draw();
};

// Builds the shader first, so a failure there returns before any buffer exists. The vertex layout
// is recorded once in the vertex array, and Draw only has to bind that.
bool UiRenderer::Impl::BuildGl() {
  std::string error;
  if (!program.Build("ui", gl_shaders::UiQuadVertex, gl_shaders::UiQuadFragment, error)) {
    Log::Error("{}", error);
    return false;
  }
  program.Use();
  // A uniform is set on the program in use and stays with it, so naming texture unit 0 once is
  // enough.
  glUniform1i(program.Uniform("uTexture"), 0);
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &indexBuffer);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  // The index buffer binding belongs to the vertex array, so this has to follow glBindVertexArray.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  struct Attribute {
    GLint Size;
    size_t Offset;
  };
  // A row's place in this table is its attribute location, so reordering rows changes which shader
  // input gets which data.
  const Attribute attributes[] = {
      {4, offsetof(UiVertex, Clip)},  {2, offsetof(UiVertex, Uv)},    {4, offsetof(UiVertex, Color)},
      {2, offsetof(UiVertex, Local)}, {4, offsetof(UiVertex, Shape)}, {4, offsetof(UiVertex, Fill)},
      {4, offsetof(UiVertex, Outline)}, {2, offsetof(UiVertex, Text)},
  };
  for (GLuint i = 0; i < std::size(attributes); ++i) {
    glEnableVertexAttribArray(i);
    // Captures the array buffer bound at this moment, which is why vertexBuffer is bound before
    // the loop.
    glVertexAttribPointer(i, attributes[i].Size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(attributes[i].Offset));
  }
  glBindVertexArray(0);
  return true;
}

void UiRenderer::Impl::BeginQuads() {
  vertices.clear();
  indices.clear();
  batches.clear();
}

// Appends four vertices and six indices, keeping the order of calls, since later quads must cover
// earlier ones. Quads with colour only, texture 5, colour only, then texture 7 make two batches:
// the first holds 18 indices, the second starts at index 18.
void UiRenderer::Impl::AddQuad(const glm::vec4 (&clip)[4], const glm::vec2 (&uv)[4], const glm::vec2 (&local)[4],
                               const QuadStyle& style, GLuint texture) {
  // A colour-only quad joins whatever batch is open; a textured one joins it only when the
  // texture matches or the batch has none yet.
  if (batches.empty() || (texture && batches.back().Texture && batches.back().Texture != texture))
    batches.push_back({texture, static_cast<GLsizei>(indices.size()), 0});
  // A batch opened by colour-only quads takes the first texture that comes along; a colour-only
  // quad leaves the batch's texture as it is.
  if (texture) batches.back().Texture = texture;
  const auto base = static_cast<uint32_t>(vertices.size());
  for (int i = 0; i < 4; ++i)
    vertices.push_back({clip[i], uv[i], style.Color, local[i], style.Shape, style.Fill, style.Outline, style.Text});
  // Two triangles sharing the diagonal from corner 0 to corner 2. Indices count from the start of
  // the whole vertex list: the third quad's base is 8.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  batches.back().IndexCount += 6;
}

// The quad covers only the visible part, but texture coordinates and local positions are measured
// against the full area, so clipping crops the picture instead of squeezing it. With an area from
// 0 to 100 and 25 to 75 visible, u runs from 0.25 to 0.75 and local x from -25 to 25.
void UiRenderer::Impl::AddImage(const UiImageDraw& image) {
  const Rect& area = image.Frame.Area;
  const Rect& v = image.Visible;
  if (v.Width <= 0.0f || v.Height <= 0.0f) return;
  const glm::vec2 corners[4] = {v.Min(), {v.X + v.Width, v.Y}, v.Max(), {v.X, v.Y + v.Height}};
  glm::vec4 clip[4];
  glm::vec2 uv[4];
  glm::vec2 local[4];
  const glm::vec2 centre = area.Center();
  for (int i = 0; i < 4; ++i) {
    clip[i] = ScreenToClip(image.Frame.LocalToScreen(corners[i]));
    // Texture rows run bottom-up in GL: v = 0 is the picture's bottom edge.
    uv[i] = {(corners[i].x - area.X) / std::max(area.Width, 1e-6f), (corners[i].y - area.Y) / std::max(area.Height, 1e-6f)};
    local[i] = corners[i] - centre;
  }
  // Stays 0 without a sprite, and the quad is then drawn in plain colour.
  GLuint texture = 0;
  if (image.Sprite) texture = textures.Get(*image.Sprite, frame);
  // A camera's picture that has not been drawn yet shows nothing rather than a white square.
  if (image.Sprite && image.Sprite->IsRenderTarget() && !texture) return;
  QuadStyle style;
  style.Color = ToVec(image.Color);
  style.Shape = {0.5f * area.Width, 0.5f * area.Height, image.CornerRadius, texture ? kModeTexture : kModeColour};
  // Direction is -1 for clockwise and 1 for the other way. Without a radial fill, Fill keeps its
  // zeros and the last component leaves it off.
  if (image.Radial)
    style.Fill = {image.RadialStart, image.RadialAmount, image.Clockwise ? -1.0f : 1.0f, 1.0f};
  AddQuad(clip, uv, local, style, texture);
}

// Makes one quad per drawn glyph, all with the same style and texture. The layout's glyphs must
// already be in the atlas: its size is read once before the loop, and if it then grew from 256 to
// 512 rows, a texel at row 128 would belong at v = 0.25 instead of 0.5.
void UiRenderer::Impl::AddText(const UiTextDraw& text) {
  const TextLayout& layout = *text.Layout;
  const float px = layout.PixelSize;
  if (px <= 0.0f) return;
  QuadStyle style;
  style.Color = ToVec(text.Color);
  style.Shape = {0.0f, 0.0f, 0.0f, kModeText};
  if (text.OutlineWidth > 0.0f) {
    style.Outline = ToVec(text.OutlineColor);
    // Pixels divided by the font size give ems. A 2 px outline on 40 px text is 0.05 em, or 0.16
    // in distance units; the cap of 0.45 is reached at about 0.14 em.
    style.Text = {OutlineReach(text.OutlineWidth / px), 0.0f};
  }
  const GLuint texture = atlas.Texture();
  const glm::vec2 atlasSize = atlas.AtlasSize();
  const glm::vec2 origin = text.Frame.Area.Min();
  const glm::vec2 noLocal[4] = {};
  for (const PlacedGlyph& placed : layout.Glyphs) {
    const TextAtlas::Glyph& glyph = atlas.GetGlyph(placed.Codepoint);
    if (!glyph.Drawn) continue;
    // The pen is in pixels and the glyph's box in ems, hence the factor. The cell includes the
    // distance spread, so at 32 px the quad reaches at least 5 px past the ink on every side,
    // which leaves room for the outline.
    const glm::vec2 lo = origin + placed.Pen + glyph.Offset * px;
    const glm::vec2 hi = lo + glyph.Size * px;
    const glm::vec2 uvTopLeft = glm::vec2(glyph.Texel) / atlasSize;
    const glm::vec2 uvBottomRight = glm::vec2(glyph.Texel + glyph.Texels) / atlasSize;
    const glm::vec4 clip[4] = {ScreenToClip(text.Frame.LocalToScreen(lo)),
                               ScreenToClip(text.Frame.LocalToScreen({hi.x, lo.y})),
                               ScreenToClip(text.Frame.LocalToScreen(hi)),
                               ScreenToClip(text.Frame.LocalToScreen({lo.x, hi.y}))};
    // Atlas rows are stored top first, so the glyph's bottom edge has the larger v, the reverse of
    // the sprites in AddImage.
    const glm::vec2 uv[4] = {{uvTopLeft.x, uvBottomRight.y}, uvBottomRight, {uvBottomRight.x, uvTopLeft.y}, uvTopLeft};
    AddQuad(clip, uv, noLocal, style, texture);
  }
}

// Places the layout on a plane in the world and projects every glyph corner by itself. The axes
// passed in are the camera's; a label that does not face the camera replaces them with its own.
void UiRenderer::Impl::AddWorldText(const WorldText& label, const glm::mat4& viewProjection, glm::vec3 right,
                                    glm::vec3 up) {
  const TextLayout& layout = label.Layout(atlas);
  if (layout.Glyphs.empty() || label.Size <= 0.0f) return;
  const Transform& transform = label.GetTransform();
  const glm::vec3 scale = transform.LossyScale();
  if (!label.FaceCamera) {
    right = transform.Right();
    up = transform.Up();
  }
  // Pens are in layout pixels; one layout pixel is this much of the world.
  const float unit = label.Size / WorldText::kLayoutPixelSize;
  // One step along these vectors is one layout pixel in world space, with the object's own x and y
  // scale applied.
  const glm::vec3 along = right * (unit * scale.x);
  const glm::vec3 upward = up * (unit * scale.y);
  const glm::vec3 position = transform.Position();
  // The result keeps its w, so the GPU does the perspective division and the depth test sees the
  // label's real depth.
  auto clipAt = [&](glm::vec2 p) { return viewProjection * glm::vec4(position + along * p.x + upward * p.y, 1.0f); };

  QuadStyle style;
  style.Color = ToVec(label.Color);
  style.Shape = {0.0f, 0.0f, 0.0f, kModeText};
  if (label.OutlineWidth > 0.0f) {
    // The outline fades with the letters: an outline alpha of 0.8 on a label at 0.5 gives 0.4.
    style.Outline = ToVec(label.OutlineColor.WithAlpha(label.OutlineColor.a * label.Color.a));
    // Width and Size share a unit here, so their ratio is already in ems: 0.05 on a label of size
    // 0.5 is 0.1 em, or 0.32 in distance units.
    style.Text = {OutlineReach(label.OutlineWidth / label.Size), 0.0f};
  }
  const GLuint texture = atlas.Texture();
  const glm::vec2 atlasSize = atlas.AtlasSize();
  const float px = layout.PixelSize;
  const glm::vec2 noLocal[4] = {};
  for (const PlacedGlyph& placed : layout.Glyphs) {
    const TextAtlas::Glyph& glyph = atlas.GetGlyph(placed.Codepoint);
    if (!glyph.Drawn) continue;
    const glm::vec2 lo = placed.Pen + glyph.Offset * px;
    const glm::vec2 hi = lo + glyph.Size * px;
    const glm::vec2 uvTopLeft = glm::vec2(glyph.Texel) / atlasSize;
    const glm::vec2 uvBottomRight = glm::vec2(glyph.Texel + glyph.Texels) / atlasSize;
    const glm::vec4 clip[4] = {clipAt(lo), clipAt({hi.x, lo.y}), clipAt(hi), clipAt({lo.x, hi.y})};
    const glm::vec2 uv[4] = {{uvTopLeft.x, uvBottomRight.y}, uvBottomRight, {uvBottomRight.x, uvTopLeft.y}, uvTopLeft};
    AddQuad(clip, uv, noLocal, style, texture);
  }
}

// Uploads all quads at once, then draws the batches in the order they were opened, which keeps
// later quads on top.
void UiRenderer::Impl::Draw() {
  lastDrawCalls = 0;
  if (indices.empty()) return;
  program.Use();
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  // Giving the buffer fresh contents lets the driver keep the old storage until the GPU is done
  // with it, which matters as both passes fill the same buffers.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const Batch& batch : batches) {
    // A colour-only batch samples nothing, but a bound texture keeps every driver content.
    glBindTexture(GL_TEXTURE_2D, batch.Texture ? batch.Texture : atlas.Texture());
    // The offset is in bytes: a batch starting at index 18 begins at byte 72.
    glDrawElements(GL_TRIANGLES, batch.IndexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(batch.FirstIndex) * sizeof(uint32_t)));
    ++lastDrawCalls;
  }
  // Unbound so that an index buffer bound later by other code does not replace ours in this vertex
  // array.
  glBindVertexArray(0);
}

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
UiRenderer::~UiRenderer() = default;

// Needs a current GL context for BuildGl. Calling it again after the fonts failed to open does not
// start SDL_ttf a second time.
bool UiRenderer::Init(const std::filesystem::path& assetDir) {
  Impl& s = *impl_;
  if (!s.ttf.Started) {
    if (TTF_Init() != 0) {
      Log::Error("SDL_ttf could not start: {}", TTF_GetError());
      return false;
    }
    s.ttf.Started = true;
  }
  if (!s.atlas.Open(assetDir)) return false;
  s.ready = s.BuildGl();
  return s.ready;
}

// Draws over whatever the bound framebuffer holds, without clearing it. The list is built first
// because measuring text through the atlas rasterises its glyphs, and the quads need the atlas at
// its final size.
void UiRenderer::Render(Runtime& /*runtime: canvases list themselves*/, int targetWidth, int targetHeight) {
  Impl& s = *impl_;
  s.lastDrawCalls = 0;
  if (!s.ready || targetWidth <= 0 || targetHeight <= 0) return;
  ++s.frame;
  s.target = {static_cast<float>(targetWidth), static_cast<float>(targetHeight)};
  BuildUiDrawList(s.target, s.atlas, s.items);
  if (s.items.empty()) return;

  // Made before the first state change; its destructor puts the caller's state back on return,
  // after the last draw.
  SavedGlState saved;
  glViewport(0, 0, targetWidth, targetHeight);
  // Order alone decides what covers what, so the scene's depth must not hide the UI.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Expects colours already multiplied by their alpha: half-transparent red (0.5, 0, 0, 0.5) over
  // opaque blue gives (0.5, 0, 0.5, 1), so an opaque target stays opaque.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  s.BeginQuads();
  for (const UiDrawItem& item : s.items) {
    if (const auto* image = std::get_if<UiImageDraw>(&item)) s.AddImage(*image);
    else s.AddText(std::get<UiTextDraw>(item));
  }
  s.Draw();
  // Sprites no element has drawn for a minute leave the GPU.
  if (s.frame % 600 == 0) s.textures.Evict(s.frame, 3600);
}

void UiRenderer::SetTextureTargets(GlTextureTargets* targets) { impl_->textures.SetTextureTargets(targets); }

// Gathers the labels this camera may see, lays them all out, sorts them and draws them against the
// scene's depth. It has to run while the depth buffer still holds that scene.
void UiRenderer::RenderWorldText(Runtime& /*runtime: labels list themselves*/, const glm::mat4& view,
                                 const glm::mat4& projection, int targetWidth, int targetHeight,
                                 uint32_t cullingMask) {
  Impl& s = *impl_;
  s.lastDrawCalls = 0;
  if (!s.ready || WorldText::AllEnabled().empty()) return;
  // The camera's right and up in the world are the first two rows of the view's rotation.
  const glm::vec3 right = glm::normalize(glm::vec3(view[0][0], view[1][0], view[2][0]));
  const glm::vec3 up = glm::normalize(glm::vec3(view[0][1], view[1][1], view[2][1]));
  // The last column of the inverted view matrix is the camera's position.
  const glm::vec3 eye = glm::vec3(glm::inverse(view)[3]);
  s.labels.clear();
  for (const WorldText* label : WorldText::AllEnabled()) {
    // A fully transparent label can go entirely, since its outline's alpha is multiplied by the
    // label's.
    if (label->Text.empty() || label->Color.a <= 0.0f) continue;
    const int layer = label->GetGameObject().Layer();
    // The range is checked first because shifting a 32-bit value by 32 or more, or by a negative
    // count, is undefined. A mask of 4 lets through layer 2 only.
    if (layer < 0 || layer >= 32 || ((cullingMask >> layer) & 1u) == 0) continue;
    // Squared distances sort the same way as distances, so no square root is needed.
    const glm::vec3 offset = label->GetTransform().Position() - eye;
    s.labels.emplace_back(glm::dot(offset, offset), label);
    // Laying out now adds any new glyphs before the atlas is uploaded and its size read.
    label->Layout(s.atlas);
  }
  // Farthest first: the soft edges of a near label blend over the far one behind it.
  std::sort(s.labels.begin(), s.labels.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });

  SavedGlState saved;
  glViewport(0, 0, targetWidth, targetHeight);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Labels are hidden by the scene but write no depth, otherwise the transparent margin of one
  // glyph's quad could cut away another behind it.
  glDepthMask(GL_FALSE);
  // A label with its own orientation can be seen from behind, where its quads wind the other way.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const glm::mat4 viewProjection = projection * view;
  s.BeginQuads();
  // Every quad here uses the atlas texture, so all labels end up in one batch and a single draw
  // call.
  for (const auto& [distance, label] : s.labels) s.AddWorldText(*label, viewProjection, right, up);
  s.Draw();
}

// The same object as Atlas returns, so text measured through it fills the very glyph cache that is
// drawn from. The reference is good for as long as the renderer lives.
FontMetrics& UiRenderer::Metrics() { return impl_->atlas; }
TextAtlas& UiRenderer::Atlas() { return impl_->atlas; }
int UiRenderer::LastDrawCalls() const { return impl_->lastDrawCalls; }

}  // namespace engine
