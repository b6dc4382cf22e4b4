/*
 * Turns styled code points into glyphs grouped by paragraph. Shape first picks a face for each
 * code point, filling choices_ and runText_ index for index with the text, then walks the text
 * again, cutting it at line feeds and wherever the span or face changes. ShapeRun shapes each
 * piece, or takes it from the cache, and appends its glyphs, marking where a line may break.
 * Advances stay in ems, so one shaping serves all font sizes.
 */
#include "engine/text/TextShaper.h"

#include <hb.h>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

// What synthesised bold adds to each advance, as FreeType's emboldening grows the outline.
constexpr float kEmboldenEms = 1.0f / 24;

// ShapeRun flags glyphs of these characters as white space; line breaking lets them hang past the
// edge and nothing is drawn for them.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0x200B || c == 0xA0; }

// Ideographs, kana, hangul, full-width forms and emoji: a line may break between any two of them.
bool IsWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation stays with the character before it.
bool IsClosingPunctuation(char32_t c) {
  return c == 0x3001 || c == 0x3002 || c == 0xFF0C || c == 0xFF0E || c == 0xFF01 || c == 0xFF1F || c == 0xFF09 ||
         c == 0x300D || c == 0x300F || c == '.' || c == ',' || c == '!' || c == '?' || c == ')';
}

// In "a b" the break comes before b and not before the space, which stays on the upper line. A
// hyphen allows a break only when it follows a character that is not a space, so "well-known" may
// split but "-5" may not.
bool BreakBefore(const std::vector<char32_t>& chars, uint32_t begin, uint32_t i) {
  if (i <= begin) return false;
  char32_t prev = chars[i - 1], cur = chars[i];
  if (IsSpace(cur) && cur != 0x200B) return false;
  if (IsSpace(prev)) return true;
  if (prev == '-' && i >= begin + 2 && !IsSpace(chars[i - 2])) return true;
  return (IsWide(cur) || IsWide(prev)) && !IsClosingPunctuation(cur);
}

// Marks and joiners take the face of the character they attach to, so a sequence is never split
// between faces.
bool Attaches(char32_t c) {
  if (c < 0x300) return false;  // nothing below the combining diacritics attaches
  // The zero-width joiner is a format character, so the mark categories below would miss it.
  if (c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF)) return true;
  hb_unicode_general_category_t category = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
  return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
         category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK || category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

// Control characters have no glyph; tabs and carriage returns show as space, the rest as U+FFFD.
char32_t Shown(char32_t c) {
  if (c == '\t' || c == '\r') return ' ';
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return 0xFFFD;
  return c;
}

bool SameChoice(FaceChoice a, FaceChoice b) {
  return a.face == b.face && a.emboldened == b.emboldened && a.slanted == b.slanted;
}

}  // namespace

void TextShaper::Shape(const RichText& text, int family, ShapedText& out) {
  out.Clear();
  const std::vector<char32_t>& chars = text.chars;
  choices_.assign(chars.size(), FaceChoice{FontSet::kNoFace, false, false});
  runText_.assign(chars.size(), 0);
  for (const TextSpan& span : text.spans) {
    for (uint32_t i = span.begin; i < span.end; ++i) {
      char32_t c = Shown(chars[i]);
      if (c == '\n') continue;
      // A mark that opens a span is resolved by itself, because the character before it belongs to
      // another span.
      if (i > span.begin && Attaches(c) && choices_[i - 1].face != FontSet::kNoFace) {
        choices_[i] = choices_[i - 1];
        runText_[i] = c;
        continue;
      }
      FaceChoice choice = fonts_.Resolve(family, span.style.bold, span.style.italic, c);
      if (choice.face == FontSet::kNoFace) {
        // Nothing has the glyph: show the replacement character rather than an empty box.
        if (c != kReplacementCharacter) ++out.missing;
        c = kReplacementCharacter;
        choice = fonts_.Resolve(family, span.style.bold, span.style.italic, c);
        // Without even U+FFFD the primary face is taken; if that is kNoFace too, the second pass
        // leaves the run out.
        if (choice.face == FontSet::kNoFace) choice = fonts_.Primary(family, span.style.bold, span.style.italic);
      }
      choices_[i] = choice;
      runText_[i] = c;
    }
  }

  uint32_t spanIndex = 0;
  TextParagraph paragraph;
  uint32_t paragraphStart = 0;
  // Going one step past the last character closes the final paragraph: an empty text gives one
  // paragraph, and a letter followed by a line feed gives two, the second empty.
  for (uint32_t i = 0; i <= chars.size();) {
    while (spanIndex + 1 < text.spans.size() && text.spans[spanIndex].end <= i) ++spanIndex;
    if (i == chars.size() || chars[i] == '\n') {
      paragraph.glyphEnd = static_cast<uint32_t>(out.glyphs.size());
      out.paragraphs.push_back(paragraph);
      ++i;
      paragraphStart = i;
      paragraph.glyphBegin = static_cast<uint32_t>(out.glyphs.size());
      while (spanIndex + 1 < text.spans.size() && text.spans[spanIndex].end <= i) ++spanIndex;
      paragraph.span = spanIndex;
      continue;
    }
    // A run: one span, one face, no line feed.
    uint32_t runEnd = i + 1;
    uint32_t spanEnd = text.spans[spanIndex].end;
    while (runEnd < spanEnd && chars[runEnd] != '\n' && SameChoice(choices_[runEnd], choices_[i])) ++runEnd;
    if (choices_[i].face != FontSet::kNoFace) ShapeRun(text, paragraphStart, i, runEnd, spanIndex, choices_[i], out);
    i = runEnd;
  }
}

void TextShaper::ShapeRun(const RichText& text, uint32_t paragraphStart, uint32_t begin, uint32_t end, uint32_t span,
                          FaceChoice choice, ShapedText& out) {
  // Synthesised bold and slant are left out of the key because they are applied after the lookup,
  // so both looks share one entry.
  key_.clear();
  key_.push_back(static_cast<char32_t>(choice.face));
  key_.append(runText_.data() + begin, runText_.data() + end);
  auto it = cache_.find(std::u32string_view(key_));
  if (it == cache_.end()) {
    if (cache_.size() >= kCacheRuns) cache_.clear();
    shaped_.clear();
    fonts_.face(choice.face).Shape(runText_.data() + begin, end - begin, shaped_);
    it = cache_.emplace(key_, shaped_).first;
  }
  uint32_t previousCluster = UINT32_MAX;
  for (const ShapedGlyph& shaped : it->second) {
    TextGlyph glyph;
    glyph.glyph = shaped.glyph;
    glyph.codePoint = begin + shaped.cluster;
    glyph.face = choice.face;
    glyph.span = span;
    // Marks without an advance get nothing added, so they do not push the next character away. At
    // size 48 the addition is 2 pixels.
    glyph.advance = shaped.advance + (choice.emboldened && shaped.advance > 0 ? kEmboldenEms : 0);
    glyph.offsetX = shaped.offsetX;
    glyph.offsetY = shaped.offsetY;
    glyph.emboldened = choice.emboldened;
    glyph.slanted = choice.slanted;
    glyph.clusterStart = shaped.cluster != previousCluster;
    // Reads the original text: a space no face has is shaped as U+FFFD but still behaves as a
    // space.
    glyph.whitespace = IsSpace(text.chars[glyph.codePoint]);
    // Looks back as far as the paragraph's start, not the run's, so a break is also found where a
    // span or face changes.
    glyph.breakBefore = glyph.clusterStart && BreakBefore(text.chars, paragraphStart, glyph.codePoint);
    previousCluster = shaped.cluster;
    out.glyphs.push_back(glyph);
  }
}

}  // namespace engine
