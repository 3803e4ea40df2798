#pragma once
// FixedFontMetrics: the headless twin of the real font. Every glyph advances by the same
// width (spaces included) and nothing kerns, so text sizes in tests and headless runs are
// easy to reason about and identical on every machine.

#include "engine/ui/font_metrics.h"

namespace engine {

class FixedFontMetrics final : public FontMetrics {
 public:
  explicit FixedFontMetrics(float advance = 0.5f, float ascent = 0.8f, float descent = 0.2f, float lineHeight = 1.2f)
      : advance_(advance), ascent_(ascent), descent_(descent), lineHeight_(lineHeight) {}

  float Ascent() override { return ascent_; }
  float Descent() override { return descent_; }
  float LineHeight() override { return lineHeight_; }
  float Advance(char32_t) override { return advance_; }
  float Kerning(char32_t, char32_t) override { return 0.0f; }

 private:
  float advance_;
  float ascent_;
  float descent_;
  float lineHeight_;
};

}  // namespace engine
