#pragma once
// Lays text out over one set of fonts and one glyph atlas; LayoutText runs on the shared one,
// tests build their own over chosen font files.

#include <string_view>
#include <vector>

#include "engine/text/FontSet.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextShaper.h"

namespace engine {

class TextEngine {
 public:
  // Glyphs are rasterised at most this many device pixels to the em; larger text is scaled up
  // from that, so one huge label cannot fill the atlas.
  static constexpr int kMaxRasterPixels = 256;

  explicit TextEngine(FontCatalog catalog);

  void Layout(std::string_view text, const TextSettings& settings, Vector2 boxSize, TextMesh& out);
  Vector2 PreferredSize(std::string_view text, const TextSettings& settings, float wrapWidth);

  GlyphAtlas& atlas() { return atlas_; }
  FontSet& fonts() { return fonts_; }

 private:
  struct Line {
    uint32_t glyphBegin = 0, glyphEnd = 0;
    float width = 0;   // reference pixels, trailing white space left out
    float ascent = 0;  // reference pixels above the baseline
    float height = 0;  // reference pixels down to the next line's top, spacing included
    bool brokeWord = false;
  };
  struct SpanMetrics {
    FaceMetrics metrics;
    float size = 0;
  };
  struct Placed {
    Rect rect, uv;
    Rect outlineRect, outlineUv;
    Color color;
    bool hasFace = false, hasOutline = false;
    uint64_t generation = 0;  // of the atlas when its glyphs were fetched
  };

  // Parses and shapes into the scratch buffers; size independent, so best fit reuses it.
  void Prepare(std::string_view text, const TextSettings& settings);
  // Breaks every paragraph into lines at `scale` times the authored sizes.
  void BreakLines(float scale, float maxWidth, float lineSpacing);
  bool Fits(Vector2 box, bool wrap) const;
  bool Overflows(Vector2 box) const;
  float SizeFor(uint32_t span, float scale) const { return spanMetrics_[span].size * scale; }
  const FaceMetrics& MetricsFor(uint32_t span) const { return spanMetrics_[span].metrics; }
  void Place(const TextSettings& settings, float scale, Vector2 box, size_t lineCount);
  const AtlasGlyph* Glyph(const TextGlyph& glyph, int pixelSize, float outlineRadius);
  void Emit(const TextSettings& settings, TextMesh& out) const;

  FontSet fonts_;
  TextShaper shaper_;
  GlyphAtlas atlas_;
  int family_ = 0;
  RichText rich_;
  ShapedText shaped_;
  std::vector<SpanMetrics> spanMetrics_;  // per span, plus one for the base style at the end
  std::vector<Line> lines_;
  std::vector<Placed> placed_;
  GlyphBitmap bitmap_;
};

}  // namespace engine
