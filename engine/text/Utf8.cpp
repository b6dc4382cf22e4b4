/*
 * Decodes UTF-8 one sequence at a time. Next classifies the lead byte, gathers continuation bytes
 * and reports how many bytes it took; the two public functions walk the text by that length and
 * differ only in what they do with a broken sequence: one emits the replacement character, the
 * other drops it.
 */
#include "engine/text/Utf8.h"

#include <cstdint>

namespace engine {

namespace {

bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

struct Sequence {
  char32_t cp = 0;
  size_t length = 0;  // bytes taken, >= 1
  bool valid = false;
};

// The sequence at `i`. A broken one gives up only the bytes read so far, so a good character
// after a truncated one is kept.
Sequence Next(const uint8_t* bytes, size_t n, size_t i) {
  uint8_t lead = bytes[i];
  if (lead < 0x80) return {lead, 1, true};
  size_t length = 0;
  char32_t cp = 0;
  // Smallest value that needs this length; C0 80 decodes to 0, below 0x80, and is refused as
  // overlong.
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, minimum = 0x10000;
  }
  // The lead counts as taken even when invalid, so callers move on by at least one byte.
  size_t consumed = 1;
  bool valid = length != 0;
  while (valid && consumed < length) {
    if (i + consumed >= n || !IsContinuation(bytes[i + consumed])) {
      valid = false;
      break;
    }
    // Each byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (bytes[i + consumed] & 0x3F);
    ++consumed;
  }
  if (valid && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) valid = false;
  return valid ? Sequence{cp, length, true} : Sequence{kReplacementCharacter, consumed, false};
}

}  // namespace

void DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  for (size_t i = 0; i < text.size();) {
    Sequence s = Next(bytes, text.size(), i);
    out.push_back(s.cp);
    i += s.length;
  }
}

std::string ValidUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    Sequence s = Next(bytes, text.size(), i);
    // Tests the flag, not the code point, so a correctly encoded U+FFFD in the input is kept.
    if (s.valid) out.append(text.substr(i, s.length));
    i += s.length;
  }
  return out;
}

}  // namespace engine
