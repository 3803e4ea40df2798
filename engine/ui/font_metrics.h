#pragma once
// FontMetrics: what text layout needs to know about a font. Everything is in ems (multiply
// by the pixel size): glyph outlines scale linearly, and the atlas draws any size from one
// set of distance-field glyphs. The SDL backend answers from the real font; headless runs
// and tests use FixedFontMetrics. Not const: a real font may load a glyph on first ask.

namespace engine {

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // Height above the baseline that lines reserve, positive.
  virtual float Ascent() = 0;
  // Depth below the baseline that lines reserve, positive.
  virtual float Descent() = 0;
  // Baseline to baseline.
  virtual float LineHeight() = 0;
  virtual float Advance(char32_t codepoint) = 0;
  // Added to the pen between two neighbours (negative pulls "AV" together).
  virtual float Kerning(char32_t left, char32_t right) = 0;
};

}  // namespace engine
