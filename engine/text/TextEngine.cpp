/*
 * Turns a string and its settings into textured quads. Layout runs a chain: Prepare parses and
 * shapes the text independently of scale, BreakLines cuts the glyphs into lines at one scale,
 * Place fetches them from the atlas and positions them, and Emit writes the quads. The steps hand
 * results on through member buffers that the next call overwrites, so their order matters and
 * calls must not overlap. PreferredSize stops after line breaking and leaves the atlas alone.
 */
#include "engine/text/TextEngine.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Widths and heights are float sums, so a box of exactly the size PreferredSize returned could
// otherwise wrap or lose a line to rounding.
constexpr float kEpsilon = 0.01f;  // reference pixels of slack when deciding what fits

float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }
// std::clamp hands NaN straight through, so Finite has to come first. Infinity takes the fallback
// too: an infinite font size becomes 32, not 512.
float Clamped(float value, float lo, float hi, float fallback) { return std::clamp(Finite(value, fallback), lo, hi); }

bool IsBold(FontStyle style) { return style == FontStyle::Bold || style == FontStyle::BoldAndItalic; }
bool IsItalic(FontStyle style) { return style == FontStyle::Italic || style == FontStyle::BoldAndItalic; }

// Each field has its own bits, so values within range never run into each other: 16 for the glyph,
// 12 for the face, 9 for the pixel size, 8 for the outline, one for each style flag. Raising
// kMaxRasterPixels above 511 would overflow its nine bits.
uint64_t GlyphKey(const TextGlyph& glyph, int pixelSize, int outlineQuarters) {
  return (static_cast<uint64_t>(glyph.glyph & 0xFFFF)) | (static_cast<uint64_t>(glyph.face & 0xFFF) << 16) |
         (static_cast<uint64_t>(pixelSize & 0x1FF) << 28) | (static_cast<uint64_t>(outlineQuarters & 0xFF) << 37) |
         (static_cast<uint64_t>(glyph.emboldened) << 45) | (static_cast<uint64_t>(glyph.slanted) << 46);
}

// Everything a caller can pass, made safe: sizes in range, no NaN reaching the layout.
TextSettings Sanitised(const TextSettings& s) {
  TextSettings out = s;
  out.fontSize = Clamped(s.fontSize, kMinFontSize, kMaxFontSize, 32);
  out.minSize = Clamped(s.minSize, kMinFontSize, kMaxFontSize, kMinFontSize);
  out.maxSize = Clamped(s.maxSize, kMinFontSize, kMaxFontSize, kMaxFontSize);
  if (out.minSize > out.maxSize) std::swap(out.minSize, out.maxSize);
  out.lineSpacing = Clamped(s.lineSpacing, 0, 16, 1);
  out.outlineWidth = Clamped(s.outlineWidth, 0, 16, 0);
  out.shadowOffset = {Clamped(s.shadowOffset.x, -256, 256, 0), Clamped(s.shadowOffset.y, -256, 256, 0)};
  out.pixelScale = Clamped(s.pixelScale, 0.25f, 8, 1);
  return out;
}

Vector2 SanitisedBox(Vector2 box) { return {std::max(0.0f, Finite(box.x, 0)), std::max(0.0f, Finite(box.y, 0))}; }

}  // namespace

TextEngine::TextEngine(FontCatalog catalog) : fonts_(std::move(catalog)), shaper_(fonts_) {}

void TextEngine::Prepare(std::string_view text, const TextSettings& settings) {
  family_ = fonts_.FamilyIndex(settings.font);
  TextStyle base{settings.fontSize, settings.color, IsBold(settings.fontStyle), IsItalic(settings.fontStyle)};
  ParseRichText(text, settings.richText, base, rich_);
  shaper_.Shape(rich_, family_, shaped_);
  spanMetrics_.clear();
  auto metricsOf = [&](const TextStyle& style) {
    FaceChoice primary = fonts_.Primary(family_, style.bold, style.italic);
    return SpanMetrics{primary.face == FontSet::kNoFace ? FaceMetrics{} : fonts_.face(primary.face).metrics(),
                       style.size};
  };
  for (const TextSpan& span : rich_.spans) spanMetrics_.push_back(metricsOf(span.style));
  // A text without spans has this as its only entry, at index 0, where an empty paragraph can find
  // a size and metrics.
  spanMetrics_.push_back(metricsOf(base));
}

// Fills each line greedily. With maxWidth 100 and glyphs 30 wide, "ab cd" reaches 90 after the
// space; c would make it 120, so the line ends before c, and its width is 60 once the trailing
// space is taken off. An infinite maxWidth leaves one line per paragraph.
void TextEngine::BreakLines(float scale, float maxWidth, float lineSpacing) {
  lines_.clear();
  const std::vector<TextGlyph>& glyphs = shaped_.glyphs;
  auto finish = [&](Line& line, uint32_t fallbackSpan) {
    float lineHeight = 0;
    auto measure = [&](uint32_t span) {
      float size = SizeFor(span, scale);
      line.ascent = std::max(line.ascent, MetricsFor(span).ascender * size);
      lineHeight = std::max(lineHeight, MetricsFor(span).lineHeight * size);
    };
    if (line.glyphBegin == line.glyphEnd) measure(fallbackSpan);
    float width = 0, trailing = 0;
    for (uint32_t g = line.glyphBegin; g < line.glyphEnd; ++g) {
      measure(glyphs[g].span);
      float advance = glyphs[g].advance * SizeFor(glyphs[g].span, scale);
      width += advance;
      trailing = glyphs[g].whitespace ? trailing + advance : 0;
    }
    line.width = width - trailing;
    line.height = lineHeight * lineSpacing;
    lines_.push_back(line);
  };

  for (const TextParagraph& paragraph : shaped_.paragraphs) {
    if (paragraph.glyphBegin == paragraph.glyphEnd) {
      Line empty;
      empty.glyphBegin = empty.glyphEnd = paragraph.glyphBegin;
      finish(empty, paragraph.span);
      continue;
    }
    uint32_t g = paragraph.glyphBegin;
    while (g < paragraph.glyphEnd) {
      Line line;
      line.glyphBegin = g;
      line.glyphEnd = paragraph.glyphEnd;
      float width = 0;
      uint32_t lastBreak = 0;
      for (uint32_t j = g; j < paragraph.glyphEnd; ++j) {
        const TextGlyph& glyph = glyphs[j];
        // Recorded before the width test, so a break right in front of the overflowing glyph
        // counts. A value up to g means that no break was found.
        if (j > g && glyph.breakBefore) lastBreak = j;
        float advance = glyph.advance * SizeFor(glyph.span, scale);
        // White space may hang past the edge; anything else starts a new line, at the last
        // break opportunity, or inside the word when the word alone is wider than the line.
        if (j > g && glyph.clusterStart && !glyph.whitespace && width + advance > maxWidth + kEpsilon) {
          line.glyphEnd = lastBreak > g ? lastBreak : j;
          line.brokeWord = lastBreak <= g;
          break;
        }
        width += advance;
      }
      finish(line, glyphs[g].span);
      // Breaking needs j > g, so each line takes at least one glyph and the loop moves on even
      // with a width of 0.
      g = line.glyphEnd;
    }
  }
}

bool TextEngine::Overflows(Vector2 box) const {
  float height = 0;
  for (const Line& line : lines_) {
    height += line.height;
    if (line.brokeWord || line.width > box.x + kEpsilon) return true;
  }
  return height > box.y + kEpsilon;
}

// Tests one best fit size. Width is checked only without wrapping, where no edge broke the lines;
// a broken word rejects the size in favour of a smaller one.
bool TextEngine::Fits(Vector2 box, bool wrap) const {
  float height = 0;
  for (const Line& line : lines_) {
    height += line.height;
    if (line.brokeWord || height > box.y + kEpsilon || (!wrap && line.width > box.x + kEpsilon)) return false;
  }
  return true;
}

const AtlasGlyph* TextEngine::Glyph(const TextGlyph& glyph, int pixelSize, float outlineRadius) {
  // Quarter pixel steps let close radii share a bitmap: 2.3 becomes 9 quarters and is rasterised
  // as 2.25, so bitmap and key agree.
  int outlineQuarters = std::clamp(static_cast<int>(std::lround(outlineRadius * 4)), 0, 255);
  uint64_t key = GlyphKey(glyph, pixelSize, outlineQuarters);
  if (const AtlasGlyph* found = atlas_.Find(key)) return found;
  GlyphRaster request{glyph.glyph, pixelSize, static_cast<float>(outlineQuarters) / 4, glyph.emboldened, glyph.slanted};
  if (!fonts_.face(glyph.face).Rasterise(request, bitmap_)) bitmap_ = GlyphBitmap{};
  return atlas_.Add(key, bitmap_);
}

void TextEngine::Place(const TextSettings& settings, float scale, Vector2 box, size_t lineCount) {
  float blockHeight = 0;
  for (size_t i = 0; i < lineCount; ++i) blockHeight += lines_[i].height;
  int anchor = static_cast<int>(settings.alignment);
  // Relies on TextAnchor going row by row from the top, left to right: MiddleRight is 5, which
  // gives column 2 and row 1.
  int column = anchor % 3, row = anchor / 3;
  // y points up and lines run down from top. With a box 100 high and a block of 40, top is 100, 70
  // or 40 for the upper, middle and lower row.
  float top = row == 0 ? box.y : row == 1 ? box.y - (box.y - blockHeight) / 2 : blockHeight;
  float pixelScale = settings.pixelScale;

  // Each glyph's texels land on whole device pixels, so small text stays crisp.
  auto toDevice = [&](float reference) { return std::round(reference * pixelScale); };
  auto quad = [&](const AtlasGlyph& atlasGlyph, float originX, float originY, float devScale) {
    float inv = devScale / pixelScale;
    return Rect((originX + static_cast<float>(atlasGlyph.left) * devScale) / pixelScale,
                (originY + static_cast<float>(atlasGlyph.top - atlasGlyph.height) * devScale) / pixelScale,
                static_cast<float>(atlasGlyph.width) * inv, static_cast<float>(atlasGlyph.height) * inv);
  };

  for (int attempt = 0; attempt < 2; ++attempt) {
    uint64_t generation = atlas_.generation();
    placed_.clear();
    float lineTop = top;
    for (size_t i = 0; i < lineCount; ++i) {
      const Line& line = lines_[i];
      float baseline = lineTop - line.ascent;
      lineTop -= line.height;
      float x = column == 0 ? 0 : column == 1 ? (box.x - line.width) / 2 : box.x - line.width;
      for (uint32_t g = line.glyphBegin; g < line.glyphEnd; ++g) {
        const TextGlyph& glyph = shaped_.glyphs[g];
        float size = SizeFor(glyph.span, scale);
        float devicePixels = size * pixelScale;
        int pixelSize = std::clamp(static_cast<int>(std::lround(devicePixels)), 1, kMaxRasterPixels);
        // Makes up for the rounding and the cap of the raster size: 512 device pixels are
        // rasterised at 256 and drawn at twice that.
        float devScale = devicePixels / static_cast<float>(pixelSize);
        // Only the drawn origin is rounded; x keeps its fraction, so rounding errors do not add up
        // along the line.
        float originX = toDevice(x + glyph.offsetX * size), originY = toDevice(baseline + glyph.offsetY * size);
        x += glyph.advance * size;
        if (glyph.whitespace) continue;
        Placed placed;
        placed.color = rich_.spans[glyph.span].style.color;
        placed.generation = atlas_.generation();
        // The face's rectangles are copied out before the ring is fetched, since that fetch may
        // clear the atlas and this entry with it.
        if (const AtlasGlyph* face = Glyph(glyph, pixelSize, 0); face && !face->empty()) {
          placed.hasFace = true;
          placed.rect = quad(*face, originX, originY, devScale);
          placed.uv = face->uv;
        }
        if (settings.outline && settings.outlineWidth > 0) {
          // In raster pixels, because quad enlarges the ring by devScale again: a width of 4
          // device pixels at devScale 2 is rasterised as 2.
          float radius = settings.outlineWidth * pixelScale / devScale;
          if (const AtlasGlyph* ring = Glyph(glyph, pixelSize, radius); ring && !ring->empty()) {
            placed.hasOutline = true;
            placed.outlineRect = quad(*ring, originX, originY, devScale);
            placed.outlineUv = ring->uv;
          }
        }
        // A clearing between the face and its ring leaves the face pointing at cleared texels.
        if (placed.generation != atlas_.generation()) placed.generation = 0;
        if (placed.hasFace || placed.hasOutline) placed_.push_back(placed);
      }
    }
    if (atlas_.generation() == generation) return;
    // The atlas was cleared while this text was placed: place it again in the fresh atlas.
  }
  // A text with more glyphs than the atlas holds keeps those placed after the last clearing.
  uint64_t current = atlas_.generation();
  // The 0 set above matches no generation, as they start at 1 and go up.
  std::erase_if(placed_, [current](const Placed& p) { return p.generation != current; });
}

void TextEngine::Emit(const TextSettings& settings, TextMesh& out) const {
  bool outline = settings.outline && settings.outlineWidth > 0;
  auto faded = [](Color c, float alpha) { return Color{c.r, c.g, c.b, c.a * alpha}; };
  if (settings.shadow) {
    float dx = std::round(settings.shadowOffset.x * settings.pixelScale) / settings.pixelScale;
    float dy = std::round(settings.shadowOffset.y * settings.pixelScale) / settings.pixelScale;
    for (const Placed& p : placed_) {
      // One shadow quad per glyph: the ring casts it when there is one, else the face. Drawing
      // both would darken a translucent shadow where they overlap.
      bool ring = outline && p.hasOutline;
      if (!ring && !p.hasFace) continue;
      Rect r = ring ? p.outlineRect : p.rect;
      out.quads.push_back(
          {{r.x + dx, r.y + dy, r.width, r.height}, ring ? p.outlineUv : p.uv, faded(settings.shadowColor, p.color.a)});
    }
  }
  if (outline) {
    for (const Placed& p : placed_) {
      if (p.hasOutline) out.quads.push_back({p.outlineRect, p.outlineUv, faded(settings.outlineColor, p.color.a)});
    }
  }
  for (const Placed& p : placed_) {
    if (p.hasFace) out.quads.push_back({p.rect, p.uv, p.color});
  }
}

void TextEngine::Layout(std::string_view text, const TextSettings& rawSettings, Vector2 rawBox, TextMesh& out) {
  TextSettings settings = Sanitised(rawSettings);
  Vector2 box = SanitisedBox(rawBox);
  out.quads.clear();
  Prepare(text, settings);
  bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
  float maxWidth = wrap ? box.x : INFINITY;

  float scale = 1;
  if (settings.bestFit) {
    // The largest whole size that fits; sizes set by tags scale with it.
    int lo = static_cast<int>(std::ceil(settings.minSize)), hi = static_cast<int>(std::floor(settings.maxSize));
    float chosen = settings.minSize;
    while (lo <= hi) {
      int mid = lo + (hi - lo) / 2;
      BreakLines(static_cast<float>(mid) / settings.fontSize, maxWidth, settings.lineSpacing);
      if (Fits(box, wrap)) {
        chosen = static_cast<float>(mid);
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    // With a fontSize of 32 and 16 chosen the scale is 0.5, so a span tagged 64 is laid out at 32.
    scale = chosen / settings.fontSize;
  }
  // Needed after best fit too, since lines_ holds the last size tried, which need not be the one
  // chosen.
  BreakLines(scale, maxWidth, settings.lineSpacing);

  size_t kept = lines_.size();
  if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
    float height = 0;
    kept = 0;
    while (kept < lines_.size() && height + lines_[kept].height <= box.y + kEpsilon) height += lines_[kept++].height;
  }
  out.usedFontSize = settings.fontSize * scale;
  out.lineCount = static_cast<int>(kept);
  out.missingGlyphs = static_cast<int>(shaped_.missing);
  out.overflows = Overflows(box);
  out.preferredSize = {0, 0};
  for (size_t i = 0; i < kept; ++i) {
    out.preferredSize.x = std::max(out.preferredSize.x, lines_[i].width);
    out.preferredSize.y += lines_[i].height;
  }
  Place(settings, scale, box, kept);
  Emit(settings, out);
}

Vector2 TextEngine::PreferredSize(std::string_view text, const TextSettings& rawSettings, float wrapWidth) {
  TextSettings settings = Sanitised(rawSettings);
  Prepare(text, settings);
  // Infinity and NaN become 0 here and so, like any width not above 0, turn wrapping off.
  wrapWidth = Finite(wrapWidth, 0);
  BreakLines(1, wrapWidth > 0 ? wrapWidth : INFINITY, settings.lineSpacing);
  Vector2 size{0, 0};
  for (const Line& line : lines_) {
    size.x = std::max(size.x, line.width);
    size.y += line.height;
  }
  return size;
}

}  // namespace engine
