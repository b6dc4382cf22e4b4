#pragma once
// Turns styled code points into glyphs: picks each character's face (with fallback), shapes runs
// with a cache, and marks where lines may break.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/FontSet.h"
#include "engine/text/RichText.h"

namespace engine {

struct TextGlyph {
  uint32_t glyph = 0;
  uint32_t codePoint = 0;  // index into RichText::chars of the first character it shows
  uint16_t face = 0;
  uint32_t span = 0;                            // index into RichText::spans
  float advance = 0, offsetX = 0, offsetY = 0;  // ems of the span's size; synthesised bold included
  bool emboldened = false, slanted = false;
  bool clusterStart = false;  // first glyph of its character cluster: lines may only break here
  bool breakBefore = false;   // a line may start here without breaking a word
  bool whitespace = false;    // hangs past the line's end and is not counted in its width
};

struct TextParagraph {
  uint32_t glyphBegin = 0, glyphEnd = 0;
  uint32_t span = 0;  // the style where the paragraph starts, which an empty line is measured in
};

struct ShapedText {
  std::vector<TextGlyph> glyphs;
  std::vector<TextParagraph> paragraphs;  // one per line feed, plus one
  uint32_t missing = 0;                   // characters no face has
  void Clear() {
    glyphs.clear();
    paragraphs.clear();
    missing = 0;
  }
};

class TextShaper {
 public:
  static constexpr size_t kCacheRuns = 4096;  // shaped runs kept; past this the cache starts again

  explicit TextShaper(FontSet& fonts) : fonts_(fonts) {}
  void Shape(const RichText& text, int family, ShapedText& out);
  size_t cachedRuns() const { return cache_.size(); }

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::u32string_view key) const { return std::hash<std::u32string_view>{}(key); }
  };
  void ShapeRun(const RichText& text, uint32_t paragraphStart, uint32_t begin, uint32_t end, uint32_t span,
                FaceChoice choice, ShapedText& out);

  FontSet& fonts_;
  std::unordered_map<std::u32string, std::vector<ShapedGlyph>, KeyHash, std::equal_to<>> cache_;
  std::u32string key_;
  std::vector<char32_t> runText_;
  std::vector<FaceChoice> choices_;
  std::vector<ShapedGlyph> shaped_;
};

}  // namespace engine
