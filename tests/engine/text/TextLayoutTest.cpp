/*
 * Checks how text is broken into lines, placed in a box, coloured and turned into quads that point
 * into a glyph atlas. Layout fills a TextMesh for the tests to inspect, while PreferredSize
 * supplies the measurements many box sizes are built from, so that few font metrics appear as
 * plain numbers. Calls within one fixture test share an engine, so its atlas keeps glyphs from
 * earlier layouts, and a change to settings affects the measurements taken after it. Other tests
 * make their own engine to try missing fonts, or go through the shared functions.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/TextEngine.h"

namespace {

using namespace engine;

// Starts inside out, so the first quad sets all four sides. A mesh without quads leaves the
// infinities in place, and comparisons against them say nothing about the text.
struct Extent {
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
};

// Takes in whatever quads the mesh has, shadow and outline included, and measures glyph bitmaps
// rather than the advance widths that PreferredSize works with.
Extent ExtentOf(const TextMesh& mesh) {
  Extent e;
  for (const TextQuad& q : mesh.quads) {
    e.minX = std::min(e.minX, q.rect.xMin());
    e.minY = std::min(e.minY, q.rect.yMin());
    e.maxX = std::max(e.maxX, q.rect.xMax());
    e.maxY = std::max(e.maxY, q.rect.yMax());
  }
  return e;
}

// Every test lays out over the installed faces, in an engine (and atlas) of its own.
class TextLayoutTest : public ::testing::Test {
 protected:
  TextEngine engine{FontCatalog::Installed()};
  TextSettings settings;

  TextMesh Layout(std::string_view text, Vector2 box) {
    TextMesh mesh;
    engine.Layout(text, settings, box, mesh);
    return mesh;
  }
  // A width of 0 sets no limit: text of several words is measured on one line, and only line feeds
  // break it.
  float Width(std::string_view text) { return engine.PreferredSize(text, settings, 0).x; }
  // Depends on the current settings, line spacing included, so a test that changes them takes its
  // reference height first.
  float LineHeight() { return engine.PreferredSize("X", settings, 0).y; }
  // True when some texel under the quad's uv rect has coverage: the quad shows a glyph.
  bool ShowsPixels(const TextQuad& q) {
    const Texture& atlas = *engine.atlas().texture();
    // The uv rect is in fractions of the atlas; multiplied by its size it gives texels, the upper
    // bounds being exclusive.
    int x0 = static_cast<int>(q.uv.x * atlas.width()), x1 = static_cast<int>(q.uv.xMax() * atlas.width());
    int y0 = static_cast<int>(q.uv.y * atlas.height()), y1 = static_cast<int>(q.uv.yMax() * atlas.height());
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (atlas.GetPixel(x, y).a > 0) return true;
      }
    }
    return false;
  }
};

// Subtracting the two widths cancels the shared "Hello" and leaves the two added letters.
TEST_F(TextLayoutTest, LongerWordsAreWiderByTheirExtraLetters) {
  float hello = Width("Hello"), hellooo = Width("Hellooo"), o = Width("o");
  EXPECT_GT(o, 5);
  EXPECT_NEAR(hellooo - hello, 2 * o, 0.5f);
}

TEST_F(TextLayoutTest, KerningPullsAVTogether) { EXPECT_LT(Width("AV"), Width("A") + Width("V") - 0.5f); }

TEST_F(TextLayoutTest, NoTextTakesNoWidthButOneLine) {
  EXPECT_EQ(engine.PreferredSize("", settings, 0), Vector2(0, LineHeight()));
}

// The factor of 2 rests on the settings starting at a font size of 32.
TEST_F(TextLayoutTest, SizeScalesWidth) {
  float at32 = Width("Hello");
  settings.fontSize = 64;
  EXPECT_NEAR(Width("Hello"), 2 * at32, 0.5f);
}

TEST_F(TextLayoutTest, BoldIsWiderThanRegular) {
  float regular = Width("Hello");
  settings.fontStyle = FontStyle::Bold;
  EXPECT_GT(Width("Hello"), regular + 1);
  // Back to Normal, so that the extra width in the next line can come from the tag alone.
  settings.fontStyle = FontStyle::Normal;
  EXPECT_GT(Width("<b>Hello</b>"), regular + 1);
}

TEST_F(TextLayoutTest, AFamilyWithoutItalicsGetsASlantedFace) {
  settings.font = "display";
  TextMesh upright = Layout("l", {500, 200});
  settings.fontStyle = FontStyle::Italic;
  TextMesh slanted = Layout("l", {500, 200});
  ASSERT_EQ(upright.quads.size(), 1u);
  ASSERT_EQ(slanted.quads.size(), 1u);
  // The shear leans the stem's top right: the same height, a wider bitmap.
  EXPECT_NEAR(slanted.quads[0].rect.height, upright.quads[0].rect.height, 1);
  EXPECT_GT(slanted.quads[0].rect.width, upright.quads[0].rect.width + 3);
}

TEST_F(TextLayoutTest, WrapsAtSpacesToTheGivenWidth) {
  const std::string text = "aaaa bbbb cccc dddd";
  float two = Width("aaaa bbbb");
  struct Case {
    float width;
    int lines;
  };
  // The 1 added to each width absorbs rounding. Room for two words gives 2 + 2, room for three
  // gives 3 + 1, and room for just the widest word puts each on a line of its own.
  for (Case c : {Case{two + 1, 2}, Case{Width("aaaa bbbb cccc") + 1, 2}, Case{Width(text) + 1, 1},
                 Case{std::max({Width("aaaa"), Width("bbbb"), Width("cccc"), Width("dddd")}) + 1, 4}}) {
    TextMesh mesh = Layout(text, {c.width, 1000});
    EXPECT_EQ(mesh.lineCount, c.lines) << "width " << c.width;
    EXPECT_LE(mesh.preferredSize.x, c.width);
  }
  // Room for part of the third word: it moves down whole rather than splitting.
  TextMesh mesh = Layout(text, {Width("aaaa bbbb cc"), 1000});
  EXPECT_EQ(mesh.lineCount, 2);
  // The wider of the two lines sets the width. The space at the break belongs to neither, or the
  // first line would measure more than "aaaa bbbb".
  EXPECT_NEAR(mesh.preferredSize.x, std::max(two, Width("cccc dddd")), 0.01f);
}

// With room for about four letters, twelve fill three lines. The twelve quads show that breaking
// inside a word neither drops a letter nor adds a hyphen.
TEST_F(TextLayoutTest, AWordLongerThanTheLineBreaksInside) {
  float width = Width("abcd") + 1;
  TextMesh mesh = Layout("abcdefghijkl", {width, 1000});
  EXPECT_EQ(mesh.lineCount, 3);
  EXPECT_LE(mesh.preferredSize.x, width);
  EXPECT_EQ(mesh.quads.size(), 12u);
}

TEST_F(TextLayoutTest, OverflowKeepsOneLinePerParagraph) {
  settings.horizontalOverflow = HorizontalWrapMode::Overflow;
  // The box is far narrower than a word, yet only the line feed breaks the text.
  TextMesh mesh = Layout("aaaa bbbb cccc\ndddd", {10, 1000});
  EXPECT_EQ(mesh.lineCount, 2);
  EXPECT_GT(mesh.preferredSize.x, 10);
}

TEST_F(TextLayoutTest, LineFeedsMakeLinesEvenWhenEmpty) {
  float line = LineHeight();
  EXPECT_NEAR(engine.PreferredSize("a\n\nb", settings, 0).y, 3 * line, 0.01f);
  EXPECT_NEAR(engine.PreferredSize("", settings, 0).y, line, 0.01f);
  settings.lineSpacing = 2;
  // Two lines, each twice as high: the spacing counts for the last line as well, not just for the
  // gap between lines.
  EXPECT_NEAR(engine.PreferredSize("a\nb", settings, 0).y, 2 * 2 * line, 0.01f);
}

// A line is kept or dropped whole: a box 2.5 lines high shows two, and one of half a line shows
// none.
TEST_F(TextLayoutTest, TruncateDropsLinesThatDoNotFit) {
  float line = LineHeight();
  const char* text = "one\ntwo\nthree\nfour\nfive";
  TextMesh truncated = Layout(text, {500, 2.5f * line});
  EXPECT_EQ(truncated.lineCount, 2);
  EXPECT_EQ(truncated.quads.size(), 6u);  // "one" and "two"
  EXPECT_GE(ExtentOf(truncated).minY, 0);
  EXPECT_EQ(Layout(text, {500, 0.5f * line}).quads.size(), 0u);
  settings.verticalOverflow = VerticalWrapMode::Overflow;
  TextMesh overflowing = Layout(text, {500, 2.5f * line});
  EXPECT_EQ(overflowing.lineCount, 5);
  // y runs upwards from the box's bottom edge, so lines that spill out below it have a negative y.
  EXPECT_LT(ExtentOf(overflowing).minY, 0);
}

TEST_F(TextLayoutTest, NineAnchorsPlaceTheLineInTheBox) {
  const Vector2 box{400, 200};
  const char* text = "Hello";
  settings.alignment = TextAnchor::UpperLeft;
  TextMesh reference = Layout(text, box);
  Extent origin = ExtentOf(reference);
  // The slack is the room left over beside and above the text; an anchor gives away none, half or
  // all of it on each axis.
  float slackX = box.x - reference.preferredSize.x, slackY = box.y - reference.preferredSize.y;
  EXPECT_GE(origin.minX, 0);
  EXPECT_LT(origin.minX, 5);
  EXPECT_LE(origin.maxY, box.y);
  for (int anchor = 0; anchor < 9; ++anchor) {
    settings.alignment = static_cast<TextAnchor>(anchor);
    Extent e = ExtentOf(Layout(text, box));
    // The anchors run row by row from the upper left. Anchor 5 is column 2, row 1, so the text
    // moves right by the whole horizontal slack and down by half the vertical one.
    float expectX = slackX * static_cast<float>(anchor % 3) / 2, expectY = slackY * static_cast<float>(anchor / 3) / 2;
    // Glyphs snap to whole pixels, so positions agree to within one.
    EXPECT_NEAR(e.minX - origin.minX, expectX, 1) << "anchor " << anchor;
    EXPECT_NEAR(origin.maxY - e.maxY, expectY, 1) << "anchor " << anchor;
  }
}

TEST_F(TextLayoutTest, CentredLinesOfDifferentWidthsShareACentre) {
  settings.alignment = TextAnchor::UpperCenter;
  settings.horizontalOverflow = HorizontalWrapMode::Overflow;
  TextMesh mesh = Layout("iiii\nWWWWWWWW", {600, 300});
  ASSERT_EQ(mesh.quads.size(), 12u);
  Extent shortLine, longLine;
  // The line feed makes no quad, so the first four belong to the i's and the other eight to the
  // W's.
  for (size_t i = 0; i < 12; ++i) {
    Extent& e = i < 4 ? shortLine : longLine;
    e.minX = std::min(e.minX, mesh.quads[i].rect.xMin());
    e.maxX = std::max(e.maxX, mesh.quads[i].rect.xMax());
  }
  // The bitmaps' edges are not quite the edges of the advance widths that get centred, so the
  // middle of the 600 wide box is met to within 3.
  EXPECT_NEAR((shortLine.minX + shortLine.maxX) / 2, 300, 3);
  EXPECT_NEAR((longLine.minX + longLine.maxX) / 2, 300, 3);
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
  settings.bestFit = true;
  settings.minSize = 10;
  settings.maxSize = 40;
  const Vector2 box{300, 60};
  EXPECT_EQ(Layout("Go", box).usedFontSize, 40);
  TextMesh longText = Layout("A much longer string that cannot stay at the largest size in this box", box);
  EXPECT_LT(longText.usedFontSize, 40);
  EXPECT_GT(longText.usedFontSize, 10);
  // One size up no longer fits.
  settings.bestFit = false;
  // Truncation is how the misfit shows: at one size larger a line no longer fits and is dropped,
  // leaving fewer quads.
  settings.fontSize = longText.usedFontSize + 1;
  TextMesh bigger = Layout("A much longer string that cannot stay at the largest size in this box", box);
  EXPECT_LT(bigger.quads.size(), longText.quads.size());
  settings.bestFit = true;
  // When even the smallest size does not fit, that size is used all the same; the search does not
  // go below minSize.
  EXPECT_EQ(Layout("Unfittable text in a tiny box", {5, 5}).usedFontSize, 10);
}

TEST_F(TextLayoutTest, RichSizeAndColourReachTheQuads) {
  TextMesh mesh = Layout("a<size=64><color=#FF0000>a</color></size>", {500, 200});
  ASSERT_EQ(mesh.quads.size(), 2u);
  EXPECT_NEAR(mesh.quads[1].rect.height, 2 * mesh.quads[0].rect.height, 2);
  EXPECT_EQ(mesh.quads[0].color, Color::white());
  EXPECT_EQ(mesh.quads[1].color, Color::red());
}

// The layers cover the whole text one after another, not glyph by glyph: for "Hi" quads 0 and 1
// are shadows, 2 and 3 outlines, 4 and 5 faces. Drawn in that order, the outline of one letter
// cannot cover the face of its neighbour.
TEST_F(TextLayoutTest, ShadowThenOutlineThenFaceInThatOrder) {
  settings.outline = true;
  settings.outlineWidth = 2;
  settings.outlineColor = Color::black();
  settings.shadow = true;
  settings.shadowColor = {0, 0, 1, 0.5f};
  settings.shadowOffset = {3, -3};
  settings.color = Color::white();
  TextMesh mesh = Layout("Hi", {500, 200});
  ASSERT_EQ(mesh.quads.size(), 6u);
  for (int i = 0; i < 2; ++i) {
    const TextQuad &shadow = mesh.quads[i], &ring = mesh.quads[2 + i], &face = mesh.quads[4 + i];
    EXPECT_EQ(shadow.color, settings.shadowColor);
    EXPECT_EQ(ring.color, Color::black());
    EXPECT_EQ(face.color, Color::white());
    // An outline of 2 widens the glyph on both sides, hence 4. The shadow is compared with the
    // outline, not the face, because it is cast by the outlined shape.
    EXPECT_NEAR(ring.rect.width, face.rect.width + 4, 1.5f);
    EXPECT_NEAR(shadow.rect.x - ring.rect.x, 3, 0.01f);
    EXPECT_NEAR(shadow.rect.y - ring.rect.y, -3, 0.01f);
  }
}

TEST_F(TextLayoutTest, GlyphsAreRasterisedAtTheDrawnDensity) {
  TextMesh one = Layout("H", {500, 200});
  settings.pixelScale = 2;
  TextMesh two = Layout("H", {500, 200});
  ASSERT_EQ(one.quads.size(), 1u);
  ASSERT_EQ(two.quads.size(), 1u);
  // The same size in reference pixels, from twice the texels.
  EXPECT_NEAR(two.quads[0].rect.height, one.quads[0].rect.height, 1);
  // The uv height is a fraction of the atlas, so twice the fraction means twice the texel rows;
  // the tolerance is two texels.
  EXPECT_NEAR(two.quads[0].uv.height, 2 * one.quads[0].uv.height, 2.0f / GlyphAtlas::kSize);
}

// An unchanged glyph count and texture version show that the second layout found its glyphs in the
// atlas and wrote nothing to it.
TEST_F(TextLayoutTest, LayingOutTheSameTextAgainAddsNoGlyphs) {
  Layout("The same text, twice", {500, 200});
  size_t glyphs = engine.atlas().glyphCount();
  uint64_t version = engine.atlas().texture()->version();
  TextMesh again = Layout("The same text, twice", {500, 200});
  EXPECT_EQ(engine.atlas().glyphCount(), glyphs);
  EXPECT_EQ(engine.atlas().texture()->version(), version);
  for (const TextQuad& q : again.quads) EXPECT_TRUE(ShowsPixels(q));
}

TEST_F(TextLayoutTest, AFullAtlasIsClearedAndTheTextStillShows) {
  uint64_t generation = engine.atlas().generation();
  settings.outline = true;
  settings.horizontalOverflow = HorizontalWrapMode::Overflow;
  settings.verticalOverflow = VerticalWrapMode::Overflow;
  TextMesh mesh;
  // Each round asks for the letters at a new size, 200, 210 and so on, which the atlas has to hold
  // separately. The loop stops at the first layout that clears the atlas, so the mesh checked
  // below is the one that was being built when that happened.
  for (int round = 0; round < 6 && engine.atlas().generation() == generation; ++round) {
    settings.fontSize = 200 + 10 * static_cast<float>(round);
    mesh = Layout("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", {100, 100});
  }
  ASSERT_GT(engine.atlas().generation(), generation);
  ASSERT_FALSE(mesh.quads.empty());
  // A quad placed before the clearing and not laid out again would point at texels that no longer
  // hold its glyph.
  for (const TextQuad& q : mesh.quads) EXPECT_TRUE(ShowsPixels(q));
}

// U+FFFD written in the text is a character like others and counts as present, so its uv rect
// serves as the reference: an equal rect means the same glyph in the atlas.
TEST_F(TextLayoutTest, MissingCharactersShowTheReplacementGlyph) {
  TextMesh replacement = Layout("\xEF\xBF\xBD", {500, 200});
  ASSERT_EQ(replacement.quads.size(), 1u);
  EXPECT_EQ(replacement.missingGlyphs, 0);
  struct Case {
    const char* name;
    const char* text;
    int missing;  // characters no face has; broken input is no character of the text
  };
  // One quad is expected from each text, so the two broken bytes C0 AF together show as a single
  // replacement glyph.
  for (Case c : {Case{"ethiopic, which no face has", "\xE1\x88\x80", 1}, Case{"invalid utf-8", "\xC0\xAF", 0},
                 Case{"unassigned", "\xF4\x8F\xBF\xBD", 1}, Case{"control character", "\x01", 0}}) {
    TextMesh mesh = Layout(c.text, {500, 200});
    ASSERT_EQ(mesh.quads.size(), 1u) << c.name;
    EXPECT_EQ(mesh.quads[0].uv, replacement.quads[0].uv) << c.name;
    EXPECT_EQ(mesh.missingGlyphs, c.missing) << c.name;
  }
}

TEST_F(TextLayoutTest, CharactersTheFaceLacksComeFromTheFallback) {
  TextMesh replacement = Layout("\xEF\xBF\xBD", {500, 200});
  // The text face has no chess pieces, emoji or Chinese; the fallback faces have these.
  for (const char* text : {"\xE2\x99\x9E", "\xF0\x9F\x98\x80", "\xE4\xB8\xAD"}) {
    TextMesh mesh = Layout(text, {500, 200});
    ASSERT_EQ(mesh.quads.size(), 1u) << text;
    // A different uv rect rules out the replacement glyph, and the pixel check rules out a blank
    // one.
    EXPECT_NE(mesh.quads[0].uv, replacement.quads[0].uv) << text;
    EXPECT_TRUE(ShowsPixels(mesh.quads[0])) << text;
  }
}

TEST_F(TextLayoutTest, GlyphsStandUprightInTheAtlas) {
  // A T's bar is at its top: v up, the top rows of its uv rect hold more coverage than the bottom ones.
  TextMesh mesh = Layout("T", {500, 200});
  ASSERT_EQ(mesh.quads.size(), 1u);
  const Texture& atlas = *engine.atlas().texture();
  const Rect& uv = mesh.quads[0].uv;
  // Rounded rather than cut off, since a uv edge just short of a whole texel would otherwise move
  // by a row and spoil the comparison.
  int x0 = static_cast<int>(std::lround(uv.x * atlas.width())),
      x1 = static_cast<int>(std::lround(uv.xMax() * atlas.width()));
  int y0 = static_cast<int>(std::lround(uv.y * atlas.height())),
      y1 = static_cast<int>(std::lround(uv.yMax() * atlas.height()));
  auto rowCoverage = [&](int y) {
    float sum = 0;
    for (int x = x0; x < x1; ++x) sum += atlas.GetPixel(x, y).a;
    return sum;
  };
  // Both rows lie one in from the edge of the rect, because the outermost row may be only faintly
  // covered. The bar is much wider than the stem, hence the factor of 3.
  EXPECT_GT(rowCoverage(y1 - 2), 3 * rowCoverage(y0 + 1));
}

// Four pieces without a space between them, in a box with room for two: a break must be allowed
// between any neighbours.
TEST_F(TextLayoutTest, WideCharactersWrapBetweenAnyTwo) {
  float one = Width("\xE2\x99\x9E");
  TextMesh mesh = Layout("\xE2\x99\x9E\xE2\x99\x9E\xE2\x99\x9E\xE2\x99\x9E", {2 * one + 1, 500});
  EXPECT_EQ(mesh.lineCount, 2);
}

TEST_F(TextLayoutTest, AfterASpaceALineStillBreaksBetweenIdeographs) {
  const char* han = "\xE4\xB8\xAD";
  std::string text = std::string("a ") + han + han;
  // The box holds "a" and one ideograph. Breaking at the space alone would carry both ideographs
  // down, and the line count would still be 2, so the quads of the last line are counted as well.
  TextMesh mesh = Layout(text, {Width(std::string("a ") + han) + 1, 500});
  ASSERT_EQ(mesh.lineCount, 2);
  float bottom = INFINITY;
  for (const TextQuad& q : mesh.quads) bottom = std::min(bottom, q.rect.y);
  int onLastLine = 0;
  // Both ideographs are the same glyph, so on one line they share a y; being within 1 of the
  // lowest quad means standing on the last line.
  for (const TextQuad& q : mesh.quads) onLastLine += q.rect.y < bottom + 1 ? 1 : 0;
  EXPECT_EQ(onLastLine, 1) << "only the second ideograph moves down, not both";
}

TEST(TextLayoutFonts, AMissingFontFileIsLoggedOnceAndTheFallbackUsed) {
  FontCatalog catalog = FontCatalog::Installed();
  catalog.families[0].regular = "/nonexistent/Missing-Regular.otf";
  // The other cuts are emptied too, so none of them can stand in for the missing regular one.
  catalog.families[0].bold = catalog.families[0].italic = catalog.families[0].boldItalic = "";
  TextEngine engine(catalog);
  // Capturing begins after the engine is made, so the one message counted comes from the layouts,
  // not from building the engine.
  LogCapture log;
  TextSettings settings;
  TextMesh mesh;
  engine.Layout("Hello", settings, {500, 200}, mesh);
  engine.Layout("Hello again", settings, {500, 200}, mesh);
  EXPECT_EQ(log.Count("font file missing or unreadable: /nonexistent/Missing-Regular.otf; using the fallback face"),
            1u);
  // Ten letters; the space has no quad.
  EXPECT_EQ(mesh.quads.size(), 10u);
}

TEST(TextLayoutFonts, WithNoFontAtAllNothingIsDrawn) {
  FontCatalog catalog;
  catalog.families.push_back({"text", "/nonexistent/a.otf", "", "", ""});
  catalog.fallbacks.push_back({"fallback", "/nonexistent/b.ttf", "", "", ""});
  // Tries files that cannot be opened as well as a catalogue that names none, with outline, shadow
  // and best fit on so that those paths meet the lack of a face too.
  for (FontCatalog c : {catalog, FontCatalog{}}) {
    TextEngine engine(c);
    TextSettings settings;
    settings.outline = settings.shadow = settings.bestFit = true;
    TextMesh mesh;
    engine.Layout("Hello <b>world</b>", settings, {500, 200}, mesh);
    EXPECT_TRUE(mesh.quads.empty());
  }
}

// The seed is fixed, so a failing text comes up again on the next run. The checks ask for finite
// rects and uvs inside the atlas, not for any particular layout.
TEST_F(TextLayoutTest, NoInputBreaksTheLayout) {
  std::mt19937 random(20261224);
  const char alphabet[] = "<>/=#bisizecolr 0123456789abcdefABCDEF\n\t\x80\xC3\xE4\xF0\xFF";
  TextMesh mesh;
  for (int round = 0; round < 300; ++round) {
    std::string text;
    int length = static_cast<int>(random() % 120);
    for (int i = 0; i < length; ++i) {
      // One character in four is an arbitrary byte, NUL included; the rest come from the alphabet,
      // whose tag letters and stray UTF-8 bytes make near-valid tags and cut-off sequences likely.
      // The 1 taken off skips the literal's closing NUL.
      text += random() % 4 == 0 ? static_cast<char>(random() % 256) : alphabet[random() % (sizeof alphabet - 1)];
    }
    TextSettings s;
    s.font = round % 3 == 0 ? "display" : round % 3 == 1 ? "text" : "no such family";
    // Sizes run from -100 to 1899, and further down line spacing starts at -1 and the box at -50,
    // so zero and negative values occur along with the NaN and infinity given every few rounds.
    s.fontSize = static_cast<float>(random() % 2000) - 100;
    s.fontStyle = static_cast<FontStyle>(random() % 4);
    s.alignment = static_cast<TextAnchor>(random() % 9);
    s.horizontalOverflow = static_cast<HorizontalWrapMode>(random() % 2);
    s.verticalOverflow = static_cast<VerticalWrapMode>(random() % 2);
    s.lineSpacing = round % 7 == 0 ? NAN : static_cast<float>(random() % 40) / 10 - 1;
    s.bestFit = random() % 3 == 0;
    s.minSize = static_cast<float>(random() % 100) - 10;
    s.maxSize = static_cast<float>(random() % 600);
    s.outline = random() % 2 == 0;
    s.outlineWidth = static_cast<float>(random() % 50) - 5;
    s.shadow = random() % 2 == 0;
    s.pixelScale = round % 11 == 0 ? INFINITY : static_cast<float>(random() % 40) / 10;
    Vector2 box{static_cast<float>(random() % 900) - 50, static_cast<float>(random() % 600) - 50};
    // The mesh is reused from round to round, so quads left over from an earlier text would be
    // checked again here.
    engine.Layout(text, s, box, mesh);
    for (const TextQuad& q : mesh.quads) {
      ASSERT_TRUE(std::isfinite(q.rect.x) && std::isfinite(q.rect.y) && std::isfinite(q.rect.width) &&
                  std::isfinite(q.rect.height))
          << text;
      ASSERT_TRUE(q.uv.xMin() >= 0 && q.uv.yMin() >= 0 && q.uv.xMax() <= 1 && q.uv.yMax() <= 1) << text;
    }
    ASSERT_TRUE(std::isfinite(engine.PreferredSize(text, s, box.x).y)) << text;
  }
}

// Goes through the free functions instead of an engine of its own: after a layout the shared atlas
// must have a texture and a generation of at least 1.
TEST(TextLayoutShared, TheSharedAtlasIsTheOneQuadsPointInto) {
  TextMesh mesh;
  TextSettings settings;
  LayoutText("Shared", settings, {500, 200}, mesh);
  EXPECT_EQ(mesh.quads.size(), 6u);
  ASSERT_TRUE(GlyphAtlasTexture());
  EXPECT_GE(GlyphAtlasGeneration(), 1u);
  EXPECT_GT(PreferredTextSize("Shared", settings, 0).x, 0);
}

}  // namespace
