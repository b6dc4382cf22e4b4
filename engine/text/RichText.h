#pragma once
// Turns text with <size>, <color>, <b> and <i> tags into code points and the style spans over them.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct TextStyle {
  float size = 32;  // reference pixels, 1..512
  Color color = Color::white();
  bool bold = false;
  bool italic = false;
  bool operator==(const TextStyle&) const = default;
};

struct TextSpan {
  uint32_t begin = 0, end = 0;  // code point indices, half open, never empty
  TextStyle style;
};

struct RichText {
  std::vector<char32_t> chars;  // what is shown: tags that took effect are gone
  std::vector<TextSpan> spans;  // cover `chars` in order, without gaps
  void Clear() {
    chars.clear();
    spans.clear();
  }
};

constexpr float kMinFontSize = 1;    // reference pixels
constexpr float kMaxFontSize = 512;  // reference pixels; larger sizes are clamped

// Fills `out` (reusing its storage). With `parseTags` false every character is shown. A tag takes
// effect only when it is well formed and closed in order; anything else (unknown, unclosed, a
// closing tag that does not match the innermost open one, a bad size or colour) is shown as written.
// A colour tag's alpha is multiplied by the base colour's, so fading the whole text fades it too.
void ParseRichText(std::string_view text, bool parseTags, const TextStyle& base, RichText& out);

}  // namespace engine
