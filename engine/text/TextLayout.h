#pragma once
// Lays plain or rich text out in a box: shaped runs, wrapping, alignment, overflow, best fit,
// outline and shadow, as quads over the one glyph atlas every text shares.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct TextSettings {
  std::string font = "text";  // family: "text" or "display"; glyphs a face lacks come from the fallback face
  float fontSize = 32;        // reference pixels, 1..512 (clamped); <size=N> tags too
  FontStyle fontStyle = FontStyle::Normal;
  Color color = Color::white();
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1;  // multiple of the face's line height
  bool richText = true;   // <size=N>, <color=#RRGGBB[AA]>, <b>, <i>, nested
  bool bestFit = false;   // the largest whole size in [minSize, maxSize] that fits the box; tag sizes scale along
  float minSize = 10, maxSize = 40;
  bool outline = false;
  Color outlineColor = Color::black();
  float outlineWidth = 2;  // reference pixels
  bool shadow = false;
  Color shadowColor{0, 0, 0, 0.5f};
  Vector2 shadowOffset{2, -2};  // reference pixels
  float pixelScale = 1;         // device pixels per reference pixel; glyphs are rasterised at that density
};

struct TextQuad {
  Rect rect;  // in the box's local space: reference pixels, origin at the box's lower-left corner, y up
  Rect uv;    // in the glyph atlas, v up
  Color color;
};

struct TextMesh {
  std::vector<TextQuad> quads;  // shadow, then outline, then face: drawn in order they layer correctly
  Vector2 preferredSize;        // the laid-out text's extent at the used size
  float usedFontSize = 0;       // what best fit chose (else fontSize)
  int lineCount = 0;
  int missingGlyphs = 0;  // characters no face has, shown as the replacement character
  // Some of the text is lost or spills: a line wider than the box, lines below its bottom, or a word
  // broken because it is wider than the box on its own. Overflow settings decide what is drawn, not this.
  bool overflows = false;
};

// The atlas every text draws from. Glyphs already in it never move; when it is full it is cleared
// and the generation goes up, and every text must lay itself out again.
std::shared_ptr<Texture> GlyphAtlasTexture();
uint64_t GlyphAtlasGeneration();

// Fills `out`, reusing its storage. Any input text, however malformed, is laid out without
// throwing or hanging; unknown or unclosed tags are shown as written, invalid UTF-8 as U+FFFD.
// Main thread only: every text shares the atlas and the shaping cache.
void LayoutText(std::string_view text, const TextSettings& settings, Vector2 boxSize, TextMesh& out);
// The size the text wants with no box (content size fitters); wrapWidth <= 0 means one line per paragraph.
Vector2 PreferredTextSize(std::string_view text, const TextSettings& settings, float wrapWidth);

}  // namespace engine
