#pragma once
// TextAtlas: the game's font as signed-distance-field glyphs in one GL texture. Each glyph
// is rasterised once by SDL2_ttf at a large size, turned into distances to its outline and
// stored small: one set of glyphs then draws crisp text at every size, from a 20 px price tag
// to a title, and outlines come from the same texture by reading further out from the edge.
// Glyphs are added on first use (any UTF-8 text) and kept for the atlas's life. A glyph the
// display font lacks comes from the fallback font. Also the FontMetrics of the real font,
// kerning included.
//
// Font files: <assetDir>/fonts/ first, then the system's Debian fonts (see FontCandidates).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/font_metrics.h"

struct _TTF_Font;  // SDL_ttf's font handle, kept out of this header

namespace engine {

class TextAtlas final : public FontMetrics {
 public:
  // Texels per em in the atlas, and how far (in texels) distances reach on each side of an
  // outline: the widest outline is a little under kSpread / kBaseSize ems.
  static constexpr int kBaseSize = 64;
  static constexpr int kSpread = 10;
  // How much a distance value (0..1, 0.5 on the outline) changes per em.
  static constexpr float kDistancePerEm = static_cast<float>(kBaseSize) / (2.0f * kSpread);

  struct Glyph {
    glm::vec2 Offset{0.0f, 0.0f};  // the cell's bottom-left corner from the pen, ems, y up
    glm::vec2 Size{0.0f, 0.0f};    // the cell, ems
    glm::ivec2 Texel{0, 0};        // the cell's top-left texel
    glm::ivec2 Texels{0, 0};       // the cell's size in texels
    float Advance = 0.0f;          // ems
    bool Drawn = false;            // false for blanks: nothing to draw
    bool FromMainFont = true;
  };

  TextAtlas();
  ~TextAtlas() override;
  TextAtlas(const TextAtlas&) = delete;
  TextAtlas& operator=(const TextAtlas&) = delete;

  // Display font files to try, best first, and the fallback font's.
  static std::vector<std::filesystem::path> FontCandidates(const std::filesystem::path& assetDir);
  static std::vector<std::filesystem::path> FallbackCandidates(const std::filesystem::path& assetDir);

  // Opens the first display font that loads and the first fallback that does. Needs
  // TTF_Init. False, with one log line listing what was tried, when no font opens at all.
  bool Open(const std::filesystem::path& assetDir);
  const std::filesystem::path& FontFile() const { return fontFile_; }

  const Glyph& GetGlyph(char32_t codepoint);

  // The GL texture (R8) holding every glyph rasterised so far; uploads what is new. Needs a
  // current GL context. The GL objects go in the destructor: destroy the atlas first.
  unsigned Texture();
  glm::ivec2 AtlasSize() const { return {width_, height_}; }

  // [SECTION] FontMetrics
  float Ascent() override { return ascent_; }
  float Descent() override { return descent_; }
  float LineHeight() override { return lineHeight_; }
  float Advance(char32_t codepoint) override { return GetGlyph(codepoint).Advance; }
  float Kerning(char32_t left, char32_t right) override;

 private:
  struct FontCloser {
    void operator()(_TTF_Font* font) const;
  };
  using FontHandle = std::unique_ptr<_TTF_Font, FontCloser>;

  Glyph Rasterise(char32_t codepoint);
  bool Allocate(glm::ivec2 size, glm::ivec2& texel);
  float MeasurePair(char32_t left, char32_t right);

  FontHandle font_;
  FontHandle fallback_;
  std::filesystem::path fontFile_;
  float ascent_ = 0.8f;
  float descent_ = 0.2f;
  float lineHeight_ = 1.2f;

  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<uint64_t, float> kerning_;

  // The texture's pixels, top row first, and the shelf the next glyph goes on.
  int width_ = 1024;
  int height_ = 256;
  std::vector<uint8_t> pixels_;
  int shelfX_ = 1;
  int shelfY_ = 1;
  int shelfHeight_ = 0;
  bool full_ = false;

  unsigned texture_ = 0;
  int textureHeight_ = 0;  // height of the GL texture as allocated
  int dirtyTop_ = 0;       // rows [dirtyTop_, dirtyBottom_) changed since the last upload
  int dirtyBottom_ = 0;
};

}  // namespace engine
