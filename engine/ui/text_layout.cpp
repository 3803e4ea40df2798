/*
 * Turns UTF-8 text into positioned glyphs in three stages: decode to codepoints, break into index
 * ranges, then walk each range with a pen. Auto-size repeats the breaking stage at trial sizes
 * before the final one. Lines refer to the decoded string by index, so that string has to stay
 * alive and unchanged until the glyphs are placed. Measuring shares the same breaking and
 * block-size code, so it agrees with what layout produces at a line spacing of 1.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <string>

#include "engine/ui/utf8.h"

namespace engine {
namespace {

// A half-open range [Begin, End) of codepoints. Width stays 0 until BreakLines fills it in after
// all the breaks are known.
struct Line {
  size_t Begin = 0;
  size_t End = 0;
  float Width = 0.0f;
};

// The loop has no increment of its own and relies on NextCodepoint to move i forward. Reserving
// one slot per byte is enough, since a codepoint takes at least one byte in UTF-8.
std::u32string Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) out.push_back(NextCodepoint(text, i));
  return out;
}

// Pen advance of a run, trailing spaces left out (they do not push a line off-centre).
float RunWidth(const std::u32string& cps, size_t begin, size_t end, float px, FontMetrics& metrics) {
  while (end > begin && cps[end - 1] == U' ') --end;
  float width = 0.0f;
  for (size_t i = begin; i < end; ++i) {
    if (i > begin) width += metrics.Kerning(cps[i - 1], cps[i]) * px;
    width += metrics.Advance(cps[i]) * px;
  }
  return width;
}

// Greedy word wrap of one hard line [begin, end) into `lines`.
void WrapSegment(const std::u32string& cps, size_t begin, size_t end, float px, float maxWidth, FontMetrics& metrics,
                 std::vector<Line>& lines) {
  size_t start = begin;
  while (true) {
    // With 5 px per glyph and a 30 px limit, "hello world" reaches 30 after the space, and the w
    // would make 35. The line goes back to the space and ends as "hello", and the next starts at
    // the w.
    size_t i = start;
    size_t lastSpace = std::u32string::npos;
    float width = 0.0f;
    for (; i < end; ++i) {
      const char32_t c = cps[i];
      const float step = metrics.Advance(c) * px + (i > start ? metrics.Kerning(cps[i - 1], c) * px : 0.0f);
      if (c == U' ') {
        // A space never triggers a break itself, so spaces may hang past the edge; RunWidth leaves
        // them out of the line's width.
        lastSpace = i;
      } else if (width + step > maxWidth && i > start) {
        // Requiring i > start keeps at least one glyph on every line. Without it, a box narrower
        // than one glyph would never advance and the loop would not end.
        break;
      }
      width += step;
    }
    if (i >= end) {
      lines.push_back({start, end, 0.0f});
      return;
    }
    size_t next = i;  // a word wider than the box breaks between letters
    if (lastSpace != std::u32string::npos && lastSpace > start) {
      lines.push_back({start, lastSpace, 0.0f});
      next = lastSpace;
    } else {
      lines.push_back({start, i, 0.0f});
    }
    while (next < end && cps[next] == U' ') ++next;
    if (next >= end) return;
    start = next;
  }
}

void BreakLines(const std::u32string& cps, float px, float maxWidth, FontMetrics& metrics, std::vector<Line>& lines) {
  lines.clear();
  if (cps.empty()) return;
  size_t start = 0;
  // The <= lets a trailing '\n' open a last, empty line: "a\n" has size 2 and yields [0,1) and
  // then [2,2).
  while (start <= cps.size()) {
    size_t hardEnd = cps.find(U'\n', start);
    if (hardEnd == std::u32string::npos) hardEnd = cps.size();
    if (maxWidth > 0.0f && hardEnd > start) WrapSegment(cps, start, hardEnd, px, maxWidth, metrics, lines);
    else lines.push_back({start, hardEnd, 0.0f});
    start = hardEnd + 1;
  }
  for (Line& line : lines) line.Width = RunWidth(cps, line.Begin, line.End, px, metrics);
}

glm::vec2 BlockSize(const std::vector<Line>& lines, float px, float lineSpacing, FontMetrics& metrics) {
  // Returning early also keeps size() - 1 below from wrapping around on an unsigned zero.
  if (lines.empty()) return {0.0f, 0.0f};
  float width = 0.0f;
  for (const Line& line : lines) width = std::max(width, line.Width);
  const float lineHeight = metrics.LineHeight() * px * lineSpacing;
  // The first line takes ascent plus descent and each further one a full line height. With 0.8,
  // 0.2 and 1.2 em at 10 px, two lines take 10 + 12 = 22 px.
  const float height = (metrics.Ascent() + metrics.Descent()) * px + lineHeight * static_cast<float>(lines.size() - 1);
  return {width, height};
}

bool Fits(glm::vec2 block, const Rect& box) {
  constexpr float kSlack = 0.01f;  // rounding must not shrink a label that fits exactly
  return block.x <= box.Width + kSlack && block.y <= box.Height + kSlack;
}

// The largest size in [min, max] whose block fits; min when none does.
float FitSize(const std::u32string& cps, const TextStyle& style, const Rect& box, FontMetrics& metrics,
              std::vector<Line>& lines) {
  const float wrapWidth = style.Wrap ? box.Width : 0.0f;
  auto fitsAt = [&](float px) {
    BreakLines(cps, px, wrapWidth, metrics, lines);
    return Fits(BlockSize(lines, px, style.LineSpacing, metrics), box);
  };
  const float max = style.PixelSize;
  // A minimum above the asked size is lowered to it, so auto-size never enlarges text.
  const float min = std::min(style.MinPixelSize, max);
  if (fitsAt(max)) return max;
  float lo = min;
  float hi = max;
  if (!fitsAt(lo)) return lo;
  // Bisection in which lo always holds a size that fitted and hi one that did not. From 8 to 32 px
  // it takes 9 halvings to bring the gap under 0.05; the cap of 14 bounds the work for wider
  // ranges.
  for (int i = 0; i < 14 && hi - lo > 0.05f; ++i) {
    const float mid = 0.5f * (lo + hi);
    (fitsAt(mid) ? lo : hi) = mid;
  }
  return lo;
}

}  // namespace

void LayoutText(std::string_view text, const TextStyle& style, const Rect& box, FontMetrics& metrics, TextLayout& out) {
  out.Glyphs.clear();
  const std::u32string cps = Decode(text);
  std::vector<Line> lines;
  const float px = style.AutoSize ? FitSize(cps, style, box, metrics, lines) : style.PixelSize;
  // FitSize leaves `lines` as its last trial broke them, which may be a size that did not fit, so
  // they are broken again at the chosen one.
  BreakLines(cps, px, style.Wrap ? box.Width : 0.0f, metrics, lines);
  out.PixelSize = px;
  out.BlockSize = BlockSize(lines, px, style.LineSpacing, metrics);
  out.LineCount = static_cast<int>(lines.size());
  if (lines.empty()) return;

  const float ascent = metrics.Ascent() * px;
  const float lineHeight = metrics.LineHeight() * px * style.LineSpacing;
  const float top = box.Y + box.Height;
  float baseline = top - ascent;
  // In a box 40 high at Y 0, a 22 px block has its top at 31; an 8 px ascent puts the first
  // baseline at 23, leaving 9 px free above and below.
  if (style.Vertical == VerticalAlign::Middle) baseline = box.Y + 0.5f * (box.Height + out.BlockSize.y) - ascent;
  if (style.Vertical == VerticalAlign::Bottom) baseline = box.Y + out.BlockSize.y - ascent;

  for (const Line& line : lines) {
    float pen = box.X;
    // A line wider than the box gives a negative offset here and spills over equally on both
    // sides.
    if (style.Horizontal == HorizontalAlign::Center) pen = box.X + 0.5f * (box.Width - line.Width);
    if (style.Horizontal == HorizontalAlign::Right) pen = box.X + box.Width - line.Width;
    for (size_t i = line.Begin; i < line.End; ++i) {
      const char32_t c = cps[i];
      // Kerning and advance are added just as in RunWidth; if the two differed, centred and
      // right-aligned lines would drift from their measured width.
      if (i > line.Begin) pen += metrics.Kerning(cps[i - 1], c) * px;
      if (c != U' ' && c != U'\t') out.Glyphs.push_back({c, {pen, baseline}});
      pen += metrics.Advance(c) * px;
    }
    baseline -= lineHeight;
  }
}

glm::vec2 MeasureText(std::string_view text, float pixelSize, FontMetrics& metrics, float maxWidth) {
  std::vector<Line> lines;
  BreakLines(Decode(text), pixelSize, maxWidth, metrics, lines);
  return BlockSize(lines, pixelSize, 1.0f, metrics);
}

}  // namespace engine
