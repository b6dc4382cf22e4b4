#include "engine/text/RichText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

using namespace engine;

// Renders what the parser made as "[b i size #rrggbbaa]text" segments, one per span, so a table
// of cases can state the expected result in one readable string.
std::string Describe(const RichText& text, const TextStyle& base) {
  std::string out;
  for (const TextSpan& span : text.spans) {
    std::string style;
    if (span.style.bold) style += "b ";
    if (span.style.italic) style += "i ";
    if (span.style.size != base.size) style += std::to_string(static_cast<int>(span.style.size)) + " ";
    if (!(span.style.color == base.color)) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "#%02x%02x%02x%02x ", static_cast<int>(span.style.color.r * 255 + 0.5f),
                    static_cast<int>(span.style.color.g * 255 + 0.5f),
                    static_cast<int>(span.style.color.b * 255 + 0.5f),
                    static_cast<int>(span.style.color.a * 255 + 0.5f));
      style += hex;
    }
    if (!style.empty()) style.pop_back();
    out += "[" + style + "]";
    for (uint32_t i = span.begin; i < span.end; ++i)
      out += static_cast<char>(text.chars[i] < 0x80 ? text.chars[i] : '?');
  }
  return out;
}

struct ParseCase {
  const char* input;
  const char* expected;
};

// Failures name the input rather than its bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.input << '"'; }

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, ShowsWellFormedTagsAsStyleAndTheRestAsWritten) {
  TextStyle base;
  RichText text;
  ParseRichText(GetParam().input, true, base, text);
  EXPECT_EQ(Describe(text, base), GetParam().expected) << "input: " << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    ::testing::Values(
        ParseCase{"plain", "[]plain"}, ParseCase{"", ""}, ParseCase{"a<b>bold</b>c", "[]a[b]bold[]c"},
        ParseCase{"<i>it</i>", "[i]it"}, ParseCase{"<size=50>big</size>", "[50]big"},
        ParseCase{"<color=#FEE40E>gold</color>", "[#fee40eff]gold"},
        ParseCase{"<color=#FF000080>half</color>", "[#ff000080]half"},
        ParseCase{"<color=red>r</color>", "[#ff0000ff]r"}, ParseCase{"<COLOR=Red>r</color>", "[#ff0000ff]r"},
        ParseCase{"<size=50><color=#FEE40E>1st.</color></size>", "[50 #fee40eff]1st."},
        ParseCase{"<b>a<i>b</i>c</b>", "[b]a[b i]b[b]c"},
        // Unclosed: the tag is text and styles nothing.
        ParseCase{"<b>never closed", "[]<b>never closed"}, ParseCase{"x</b>", "[]x</b>"},
        ParseCase{"<i>x</i><b>y", "[i]x[]<b>y"},
        ParseCase{"<i>x</i> unclosed <b> wrong </i>", "[i]x[] unclosed <b> wrong </i>"},
        // Wrong close order: the closing tag that meets another open tag is text.
        ParseCase{"<b><i>x</b></i>", "[]<b>[i]x</b>"},
        ParseCase{"unclosed <b> wrong </i>", "[]unclosed <b> wrong </i>"},
        // Unknown tags and malformed ones.
        ParseCase{"<u>x</u>", "[]<u>x</u>"}, ParseCase{"<b", "[]<b"}, ParseCase{"a < b > c", "[]a < b > c"},
        ParseCase{"<<b>x</b>", "[]<[b]x"}, ParseCase{"<b=1>x</b>", "[]<b=1>x</b>"},
        // Bad colours and sizes are text.
        ParseCase{"<color=#GG0000>x</color>", "[]<color=#GG0000>x</color>"},
        ParseCase{"<color=#FFF>x</color>", "[]<color=#FFF>x</color>"},
        ParseCase{"<color=nope>x</color>", "[]<color=nope>x</color>"},
        ParseCase{"<color>x</color>", "[]<color>x</color>"}, ParseCase{"<size=abc>x</size>", "[]<size=abc>x</size>"},
        ParseCase{"<size=0>x</size>", "[]<size=0>x</size>"}, ParseCase{"<size=-5>x</size>", "[]<size=-5>x</size>"},
        ParseCase{"<size=>x</size>", "[]<size=>x</size>"},
        // Sizes out of range are clamped, not refused.
        ParseCase{"<size=99999999>x</size>", "[512]x"}, ParseCase{"<size=0.5>x</size>", "[1]x"},
        // Every named colour (white is the base colour, so it shows as no change).
        ParseCase{"<color=white>x</color>", "[]x"}, ParseCase{"<color=black>x</color>", "[#000000ff]x"},
        ParseCase{"<color=green>x</color>", "[#008000ff]x"}, ParseCase{"<color=lime>x</color>", "[#00ff00ff]x"},
        ParseCase{"<color=yellow>x</color>", "[#ffff00ff]x"}, ParseCase{"<color=cyan>x</color>", "[#00ffffff]x"},
        ParseCase{"<color=magenta>x</color>", "[#ff00ffff]x"}, ParseCase{"<color=orange>x</color>", "[#ffa500ff]x"},
        ParseCase{"<color=purple>x</color>", "[#800080ff]x"}, ParseCase{"<color=grey>x</color>", "[#808080ff]x"},
        ParseCase{"<color=gray>x</color>", "[#808080ff]x"},
        // Nested sizes and colours restore the outer style on close.
        ParseCase{"<size=20>a<size=40>b</size>c</size>", "[20]a[40]b[20]c"},
        ParseCase{"<color=red>a<color=blue>b</color>c</color>", "[#ff0000ff]a[#0000ffff]b[#ff0000ff]c"}));

TEST(RichText, PlainTextShowsTags) {
  RichText text;
  ParseRichText("<b>x</b>", false, TextStyle{}, text);
  EXPECT_EQ(Describe(text, TextStyle{}), "[]<b>x</b>");
}

TEST(RichText, ColourTagAlphaFollowsTheBaseColour) {
  TextStyle base;
  base.color = {1, 1, 1, 0.5f};
  RichText text;
  ParseRichText("<color=#FF0000>x</color>", true, base, text);
  ASSERT_EQ(text.spans.size(), 1u);
  EXPECT_FLOAT_EQ(text.spans[0].style.color.a, 0.5f);
}

TEST(RichText, ThousandsOfTagsParseWithoutDeepCost) {
  std::string open, close;
  for (int i = 0; i < 5000; ++i) {
    open += "<b><size=20><color=#102030>";
    close += "</color></size></b>";
  }
  TextStyle base;
  RichText text;
  ParseRichText(open + "x" + close, true, base, text);
  EXPECT_EQ(Describe(text, base), "[b 20 #102030ff]x");
  ParseRichText(open + "x", true, base, text);  // none closed: every tag is text
  EXPECT_EQ(text.chars.size(), open.size() + 1);
}

}  // namespace
