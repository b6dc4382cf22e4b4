/*
 * Decodes byte by byte: the lead byte gives the length, continuation bytes add six bits each, and
 * the finished value is range-checked.
 */
#include "engine/text/Utf8.h"

#include <cstdint>

namespace engine {

namespace {

bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

}  // namespace

void DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    uint8_t lead = bytes[i];
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    size_t length = 0;
    char32_t cp = 0;
    // The smallest value that needs this length: C0 AF decodes to 0x2F, below 0x80, and is
    // rejected as overlong.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, cp = lead & 0x07, minimum = 0x10000;
    }
    size_t consumed = 1;
    // A stray continuation byte or a lead of F8 and above has length 0 and costs one byte.
    bool valid = length != 0;
    while (valid && consumed < length) {
      if (i + consumed >= n || !IsContinuation(bytes[i + consumed])) {
        valid = false;
        break;
      }
      cp = (cp << 6) | (bytes[i + consumed] & 0x3F);
      ++consumed;
    }
    // All bytes are consumed by now, so the surrogate ED A0 80 yields one U+FFFD, not three.
    if (valid && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) valid = false;
    out.push_back(valid ? cp : kReplacementCharacter);
    // A broken sequence gives up only the bytes read so far, so a good character after a
    // truncated one is kept.
    i += valid ? length : consumed;
  }
}

}  // namespace engine
