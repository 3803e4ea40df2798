#include "engine/backend/sdl/text_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/backend/sdl/gl_headers.h"
#include "engine/core/log.h"
#include "engine/ui/utf8.h"

namespace engine {
namespace {

// Glyphs are drawn this many times larger than they are stored, so that the distances come
// from a sharp outline rather than from the blur of a small rendering.
constexpr int kSupersample = 4;
constexpr int kRasterSize = TextAtlas::kBaseSize * kSupersample;
constexpr int kMaxAtlasHeight = 4096;
constexpr float kFar = 1e20f;

const char* const kDisplayFonts[] = {"Quicksand-Bold.ttf", "Comfortaa-Bold.ttf"};
const char* const kSystemDisplayFonts[] = {
    "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
};
const char* const kFallbackFont = "DejaVuSans-Bold.ttf";
const char* const kSystemFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// [SECTION] distance transform
// Exact squared Euclidean distances (Felzenszwalb and Huttenlocher): a 1D pass over every
// column, then every row. `grid` holds 0 at feature pixels and kFar elsewhere.

void DistanceTransform1D(const float* f, int n, float* d, int* v, float* z) {
  // Where the parabola rooted at q overtakes the one rooted at p.
  auto intersect = [&](int q, int p) {
    return ((f[q] + static_cast<float>(q * q)) - (f[p] + static_cast<float>(p * p))) / static_cast<float>(2 * (q - p));
  };
  int k = 0;
  v[0] = 0;
  z[0] = -kFar;
  z[1] = kFar;
  for (int q = 1; q < n; ++q) {
    float s = intersect(q, v[k]);
    while (s <= z[k]) s = intersect(q, v[--k]);
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = kFar;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < static_cast<float>(q)) ++k;
    const float dq = static_cast<float>(q - v[k]);
    d[q] = dq * dq + f[v[k]];
  }
}

void DistanceTransform2D(std::vector<float>& grid, int width, int height) {
  const int longest = std::max(width, height);
  std::vector<float> f(longest), d(longest), z(longest + 1);
  std::vector<int> v(longest);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) f[y] = grid[y * width + x];
    DistanceTransform1D(f.data(), height, d.data(), v.data(), z.data());
    for (int y = 0; y < height; ++y) grid[y * width + x] = d[y];
  }
  for (int y = 0; y < height; ++y) {
    DistanceTransform1D(&grid[y * width], width, d.data(), v.data(), z.data());
    std::copy(d.begin(), d.begin() + width, grid.begin() + y * width);
  }
}

// Signed distance in pixels at every pixel of a coverage mask: positive inside, negative
// outside, crossing zero halfway between an inside and an outside pixel.
std::vector<float> SignedDistances(const std::vector<uint8_t>& inside, int width, int height) {
  std::vector<float> toInside(inside.size()), toOutside(inside.size());
  for (size_t i = 0; i < inside.size(); ++i) {
    toInside[i] = inside[i] ? 0.0f : kFar;
    toOutside[i] = inside[i] ? kFar : 0.0f;
  }
  DistanceTransform2D(toInside, width, height);
  DistanceTransform2D(toOutside, width, height);
  std::vector<float> out(inside.size());
  for (size_t i = 0; i < inside.size(); ++i)
    out[i] = inside[i] ? std::sqrt(toOutside[i]) - 0.5f : 0.5f - std::sqrt(toInside[i]);
  return out;
}

uint8_t Alpha(const SDL_Surface& surface, int x, int y) {
  if (x < 0 || y < 0 || x >= surface.w || y >= surface.h) return 0;
  const auto* row = static_cast<const uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch;
  uint32_t pixel = 0;
  SDL_memcpy(&pixel, row + static_cast<ptrdiff_t>(x) * 4, sizeof pixel);
  return static_cast<uint8_t>((pixel & surface.format->Amask) >> surface.format->Ashift);
}

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceFree>;

std::string PathList(const std::vector<std::filesystem::path>& paths) {
  std::string out;
  for (const auto& p : paths) out += (out.empty() ? "" : ", ") + p.string();
  return out;
}

}  // namespace

void TextAtlas::FontCloser::operator()(_TTF_Font* font) const { TTF_CloseFont(font); }

TextAtlas::TextAtlas() : pixels_(static_cast<size_t>(width_) * height_, 0) {}

TextAtlas::~TextAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

// [SECTION] fonts

std::vector<std::filesystem::path> TextAtlas::FontCandidates(const std::filesystem::path& assetDir) {
  std::vector<std::filesystem::path> out;
  for (const char* name : kDisplayFonts) out.push_back(assetDir / "fonts" / name);
  for (const char* path : kSystemDisplayFonts) out.emplace_back(path);
  // Better a plain font than no text at all.
  for (const auto& p : FallbackCandidates(assetDir)) out.push_back(p);
  return out;
}

std::vector<std::filesystem::path> TextAtlas::FallbackCandidates(const std::filesystem::path& assetDir) {
  return {assetDir / "fonts" / kFallbackFont, kSystemFallbackFont};
}

bool TextAtlas::Open(const std::filesystem::path& assetDir) {
  // TTF_OpenFont goes through SDL's file layer, which also reads packaged app assets, so
  // each candidate is simply tried rather than checked on the file system first.
  const auto candidates = FontCandidates(assetDir);
  for (const auto& path : candidates) {
    font_.reset(TTF_OpenFont(path.string().c_str(), kRasterSize));
    if (font_) {
      fontFile_ = path;
      break;
    }
  }
  if (!font_) {
    Log::Error("no font could be opened for text (tried {})", PathList(candidates));
    return false;
  }
  for (const auto& path : FallbackCandidates(assetDir)) {
    if (path == fontFile_) break;
    fallback_.reset(TTF_OpenFont(path.string().c_str(), kRasterSize));
    if (fallback_) break;
  }
  TTF_SetFontKerning(font_.get(), 1);
  const auto size = static_cast<float>(kRasterSize);
  ascent_ = static_cast<float>(TTF_FontAscent(font_.get())) / size;
  descent_ = static_cast<float>(-TTF_FontDescent(font_.get())) / size;
  lineHeight_ = static_cast<float>(TTF_FontLineSkip(font_.get())) / size;
  glyphs_.clear();
  kerning_.clear();
  return true;
}

// [SECTION] glyphs

const TextAtlas::Glyph& TextAtlas::GetGlyph(char32_t codepoint) {
  if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
  return glyphs_.emplace(codepoint, Rasterise(codepoint)).first->second;
}

TextAtlas::Glyph TextAtlas::Rasterise(char32_t codepoint) {
  Glyph glyph;
  if (!font_) return glyph;
  _TTF_Font* font = font_.get();
  if (!TTF_GlyphIsProvided32(font, codepoint) && fallback_ && TTF_GlyphIsProvided32(fallback_.get(), codepoint)) {
    font = fallback_.get();
    glyph.FromMainFont = false;
  }
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return glyph;
  glyph.Advance = static_cast<float>(advance) / kRasterSize;

  SurfaceHandle rendered(TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255}));
  if (!rendered) return glyph;
  SurfaceHandle surface(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!surface || SDL_LockSurface(surface.get()) != 0) return glyph;

  // The ink's bounds in the rendering.
  int inkLeft = surface->w, inkRight = -1, inkTop = surface->h, inkBottom = -1;
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x)
      if (Alpha(*surface, x, y) > 0) {
        inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
        inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
      }
  if (inkRight < 0) {
    SDL_UnlockSurface(surface.get());
    return glyph;  // a blank: advance only
  }

  // The cell: the ink plus the distance spread on every side, in whole texels.
  const int pad = kSpread * kSupersample;
  const int left = inkLeft - pad;
  const int top = inkTop - pad;
  const int texelsX = (inkRight - inkLeft + 1 + 2 * pad + kSupersample - 1) / kSupersample;
  const int texelsY = (inkBottom - inkTop + 1 + 2 * pad + kSupersample - 1) / kSupersample;
  const int regionW = texelsX * kSupersample;
  const int regionH = texelsY * kSupersample;
  std::vector<uint8_t> inside(static_cast<size_t>(regionW) * regionH);
  for (int y = 0; y < regionH; ++y)
    for (int x = 0; x < regionW; ++x) inside[y * regionW + x] = Alpha(*surface, left + x, top + y) >= 128;
  SDL_UnlockSurface(surface.get());

  glm::ivec2 texel;
  if (!Allocate({texelsX, texelsY}, texel)) return glyph;
  const std::vector<float> distance = SignedDistances(inside, regionW, regionH);
  // Each texel takes the distance at its centre, the mean of the four pixels around it.
  const int half = kSupersample / 2;
  for (int ty = 0; ty < texelsY; ++ty) {
    for (int tx = 0; tx < texelsX; ++tx) {
      const int x = tx * kSupersample + half;
      const int y = ty * kSupersample + half;
      const float d = 0.25f * (distance[(y - 1) * regionW + x - 1] + distance[(y - 1) * regionW + x] +
                               distance[y * regionW + x - 1] + distance[y * regionW + x]);
      const float value = 0.5f + d / kSupersample / (2.0f * kSpread);
      pixels_[static_cast<size_t>(texel.y + ty) * width_ + texel.x + tx] =
          static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    }
  }
  dirtyTop_ = dirtyBottom_ > dirtyTop_ ? std::min(dirtyTop_, texel.y) : texel.y;
  dirtyBottom_ = std::max(dirtyBottom_, texel.y + texelsY);

  // SDL_ttf puts the pen at x = max(0, -minX) and the baseline `ascent` rows down.
  const int penX = std::max(0, -minX);
  const int baseline = TTF_FontAscent(font);
  const auto raster = static_cast<float>(kRasterSize);
  glyph.Offset = {static_cast<float>(left - penX) / raster, static_cast<float>(baseline - top - regionH) / raster};
  glyph.Size = {static_cast<float>(regionW) / raster, static_cast<float>(regionH) / raster};
  glyph.Texel = texel;
  glyph.Texels = {texelsX, texelsY};
  glyph.Drawn = true;
  return glyph;
}

bool TextAtlas::Allocate(glm::ivec2 size, glm::ivec2& texel) {
  constexpr int kGap = 1;  // keeps filtering from reading a neighbour
  if (full_ || size.x + 2 * kGap > width_) return false;
  if (shelfX_ + size.x + kGap > width_) {
    shelfY_ += shelfHeight_ + kGap;
    shelfX_ = kGap;
    shelfHeight_ = 0;
  }
  while (shelfY_ + size.y + kGap > height_) {
    if (height_ * 2 > kMaxAtlasHeight) {
      full_ = true;
      Log::Warning("the glyph atlas is full ({}x{}); further new characters are not drawn", width_, height_);
      return false;
    }
    height_ *= 2;
    pixels_.resize(static_cast<size_t>(width_) * height_, 0);
  }
  texel = {shelfX_, shelfY_};
  shelfX_ += size.x + kGap;
  shelfHeight_ = std::max(shelfHeight_, size.y);
  return true;
}

// [SECTION] kerning

float TextAtlas::Kerning(char32_t left, char32_t right) {
  const uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
  if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
  const float value = MeasurePair(left, right);
  kerning_.emplace(key, value);
  return value;
}

float TextAtlas::MeasurePair(char32_t left, char32_t right) {
  if (!font_ || left == U'\n' || right == U'\n') return 0.0f;
  if (!GetGlyph(left).FromMainFont || !GetGlyph(right).FromMainFont) return 0.0f;
  const auto raster = static_cast<float>(kRasterSize);
  if (const int classic = TTF_GetFontKerningSizeGlyphs32(font_.get(), left, right); classic != 0)
    return static_cast<float>(classic) / raster;
  // Fonts like Quicksand kern only through their positioning tables, which SDL_ttf applies
  // when it shapes a string but does not expose per pair: measure the shaped pair and take
  // away what the two glyphs take on their own (the string's box includes the first glyph's
  // overhang to the left and the second's to the right).
  std::string pair;
  AppendUtf8(pair, left);
  AppendUtf8(pair, right);
  int width = 0, height = 0;
  int minXLeft = 0, maxXLeft = 0, minXRight = 0, maxXRight = 0, advanceLeft = 0, advanceRight = 0, unused = 0;
  if (TTF_SizeUTF8(font_.get(), pair.c_str(), &width, &height) != 0) return 0.0f;
  TTF_GlyphMetrics32(font_.get(), left, &minXLeft, &maxXLeft, &unused, &unused, &advanceLeft);
  TTF_GlyphMetrics32(font_.get(), right, &minXRight, &maxXRight, &unused, &unused, &advanceRight);
  const int kern = width - advanceLeft - std::max(advanceRight, maxXRight) + std::min(0, minXLeft);
  // A pixel or two either way at this size is the rounding of the box, not kerning.
  if (std::abs(kern) <= 2) return 0.0f;
  return static_cast<float>(kern) / raster;
}

// [SECTION] GL texture

unsigned TextAtlas::Texture() {
  const bool resized = texture_ && textureHeight_ != height_;
  if (!texture_ || resized) {
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenerateMipmap(GL_TEXTURE_2D);
    textureHeight_ = height_;
    dirtyTop_ = dirtyBottom_ = 0;
    return texture_;
  }
  if (dirtyBottom_ > dirtyTop_) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, width_, dirtyBottom_ - dirtyTop_, GL_RED, GL_UNSIGNED_BYTE,
                    pixels_.data() + static_cast<size_t>(dirtyTop_) * width_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Small text reads the reduced levels, which must follow the new glyphs too.
    glGenerateMipmap(GL_TEXTURE_2D);
    dirtyTop_ = dirtyBottom_ = 0;
  }
  return texture_;
}

}  // namespace engine
