/*
 * Parses markup in two passes, because whether a tag is hidden or shown depends on a partner that
 * may come much later. The first pass reads tags from the decoded code points and pairs them
 * through a stack of open ones. The second walks the same code points again, skips the paired tags
 * while saving and restoring the style around them, and appends everything else with the style in
 * force. The buffers between the passes are kept per thread and emptied at the start of each call.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <cstring>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

// A tag longer than this is not a tag; it also bounds the work each '<' can cost.
constexpr size_t kMaxTagLength = 64;

enum class TagKind : uint8_t { Bold, Italic, Size, Color };

struct Tag {
  uint32_t begin = 0, end = 0;  // source code points, `end` past the '>'
  TagKind kind = TagKind::Bold;
  bool closing = false;
  bool matched = false;
  float size = 0;
  Color color;
};

struct NamedColor {
  const char* name;
  Color color;
};

constexpr NamedColor kNamedColors[] = {
    {"white", Color::white()},
    {"black", Color::black()},
    {"red", Color::red()},
    {"green", Color::FromBytes(0, 128, 0)},
    {"lime", Color::green()},
    {"blue", Color::blue()},
    {"yellow", Color::FromBytes(255, 255, 0)},
    {"cyan", Color::FromBytes(0, 255, 255)},
    {"magenta", Color::FromBytes(255, 0, 255)},
    {"orange", Color::FromBytes(255, 165, 0)},
    {"purple", Color::FromBytes(128, 0, 128)},
    {"grey", Color::FromBytes(128, 128, 128)},
    {"gray", Color::FromBytes(128, 128, 128)},
};

char32_t Lower(char32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// The tag's text as lower-case ASCII; false when it holds anything else, which no tag does.
bool ToAscii(const char32_t* text, size_t length, char* out) {
  for (size_t i = 0; i < length; ++i) {
    if (text[i] < 0x20 || text[i] > 0x7E) return false;
    out[i] = static_cast<char>(Lower(text[i]));
  }
  out[length] = '\0';
  return true;
}

// Reads plain decimals only: a sign, an exponent, a unit or a second point rejects the value.
// `scale` stays 0 until the point is met, then shrinks tenfold per digit, so "1.5" gives 1 + 0.1 *
// 5. Zero is rejected, while 0.5 is raised to 1 and 9999 lowered to 512.
bool ParseSize(const char* value, float& out) {
  if (*value == '\0') return false;
  double number = 0;
  double scale = 0;
  for (const char* p = value; *p; ++p) {
    if (*p == '.' && scale == 0) {
      scale = 1;
    } else if (*p >= '0' && *p <= '9') {
      if (scale == 0) {
        number = number * 10 + (*p - '0');
      } else {
        scale /= 10;
        number += scale * (*p - '0');
      }
    } else {
      return false;
    }
  }
  if (!(number > 0)) return false;
  out = static_cast<float>(std::clamp(number, double{kMinFontSize}, double{kMaxFontSize}));
  return true;
}

bool ParseColor(char* value, Color& out) {
  size_t length = std::strlen(value);
  // One pair of quotes is stripped in place. The length test keeps a lone quote from counting as
  // both ends.
  if (length >= 2 && value[0] == '"' && value[length - 1] == '"') {
    value[length - 1] = '\0';
    ++value;
  }
  if (value[0] == '#') return Color::TryParseHtml(value, out);
  for (const NamedColor& named : kNamedColors) {
    if (std::strcmp(named.name, value) == 0) {
      out = named.color;
      return true;
    }
  }
  return false;
}

// Reads the tag starting at source[at] == '<'; false when there is none.
bool ReadTag(const std::vector<char32_t>& source, uint32_t at, Tag& tag) {
  // The limit counts both brackets, so at most 62 characters reach `body` and the terminator has
  // room. Stopping at another '<' leaves that one to be tried as a tag of its own: in "<<b>" the
  // second bracket opens the tag.
  size_t limit = std::min(source.size(), at + kMaxTagLength);
  size_t close = at + 1;
  while (close < limit && source[close] != '>' && source[close] != '<') ++close;
  if (close >= limit || source[close] != '>') return false;
  char body[kMaxTagLength + 1];
  if (!ToAscii(source.data() + at + 1, close - at - 1, body)) return false;
  tag = Tag{};
  tag.begin = at;
  tag.end = static_cast<uint32_t>(close + 1);
  char* name = body;
  tag.closing = *name == '/';
  if (tag.closing) ++name;
  char* value = std::strchr(name, '=');
  if (value != nullptr) *value++ = '\0';
  if (std::strcmp(name, "b") == 0) {
    tag.kind = TagKind::Bold;
  } else if (std::strcmp(name, "i") == 0) {
    tag.kind = TagKind::Italic;
  } else if (std::strcmp(name, "size") == 0) {
    tag.kind = TagKind::Size;
  } else if (std::strcmp(name, "color") == 0) {
    tag.kind = TagKind::Color;
  } else {
    return false;
  }
  bool wantsValue = !tag.closing && (tag.kind == TagKind::Size || tag.kind == TagKind::Color);
  // An opening size or colour needs a value and no other form may have one, so "<size>", "<b=1>"
  // and "</size=3>" all stay text.
  if (wantsValue != (value != nullptr)) return false;
  if (!wantsValue) return true;
  return tag.kind == TagKind::Size ? ParseSize(value, tag.size) : ParseColor(value, tag.color);
}

// Extends the last span when the style is unchanged, so neighbouring spans always differ in style
// and the spans cover `chars` without gaps.
void Append(RichText& out, char32_t c, const TextStyle& style) {
  auto index = static_cast<uint32_t>(out.chars.size());
  out.chars.push_back(c);
  if (!out.spans.empty() && out.spans.back().style == style) {
    out.spans.back().end = index + 1;
  } else {
    out.spans.push_back({index, index + 1, style});
  }
}

struct ParseScratch {
  std::vector<char32_t> source;
  std::vector<Tag> tags;
  std::vector<size_t> open;
  std::vector<TextStyle> styles;
};

}  // namespace

void ParseRichText(std::string_view text, bool parseTags, const TextStyle& base, RichText& out) {
  static thread_local ParseScratch scratch;
  out.Clear();
  scratch.source.clear();
  scratch.tags.clear();
  scratch.open.clear();
  scratch.styles.clear();
  DecodeUtf8(text, scratch.source);
  const std::vector<char32_t>& source = scratch.source;

  if (parseTags) {
    Tag tag;
    for (uint32_t i = 0; i < source.size(); ++i) {
      if (source[i] != '<' || !ReadTag(source, i, tag)) continue;
      // Tags pair up innermost first; a closing tag that meets another kind of open tag pairs
      // with nothing and stays text, so is every tag still open at the end.
      if (!tag.closing) {
        // Holds the index this tag is about to get in `tags`; an index stays valid when the vector
        // grows. In "<b><i>x</b>" the closing tag meets the open italic, so nothing pairs and the
        // whole text is shown.
        scratch.open.push_back(scratch.tags.size());
      } else if (!scratch.open.empty() && scratch.tags[scratch.open.back()].kind == tag.kind) {
        scratch.tags[scratch.open.back()].matched = true;
        tag.matched = true;
        scratch.open.pop_back();
      }
      scratch.tags.push_back(tag);
      // The loop's own increment then steps past the '>'.
      i = tag.end - 1;
    }
  }

  TextStyle style = base;
  size_t nextTag = 0;
  for (uint32_t i = 0; i < source.size();) {
    while (nextTag < scratch.tags.size() && !scratch.tags[nextTag].matched) ++nextTag;
    if (nextTag < scratch.tags.size() && scratch.tags[nextTag].begin == i) {
      const Tag& tag = scratch.tags[nextTag++];
      if (tag.closing) {
        // Paired tags nest strictly, so the saved style on top belongs to this tag's partner and
        // the stack cannot be empty here. Restoring the whole style also undoes only what that
        // partner changed.
        style = scratch.styles.back();
        scratch.styles.pop_back();
      } else {
        scratch.styles.push_back(style);
        switch (tag.kind) {
          case TagKind::Bold: style.bold = true; break;
          case TagKind::Italic: style.italic = true; break;
          case TagKind::Size: style.size = tag.size; break;
          // The factor is the base alpha, not the enclosing tag's: with a base alpha of 0.5, a tag
          // alpha of 0.5 gives 0.25 at whatever depth it is nested.
          case TagKind::Color: style.color = {tag.color.r, tag.color.g, tag.color.b, tag.color.a * base.color.a}; break;
        }
      }
      i = tag.end;
      continue;
    }
    Append(out, source[i], style);
    ++i;
  }
}

}  // namespace engine
