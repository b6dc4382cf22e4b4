/*
 * Parses six or eight hex digits, with an optional '#', writing the result only on success.
 */
#include "engine/math/Color.h"

#include <cstring>

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool Color::TryParseHtml(const char* text, Color& out) {
  if (text == nullptr) return false;
  if (*text == '#') ++text;
  size_t len = std::strlen(text);
  if (len != 6 && len != 8) return false;
  // Alpha is preset to 255 for six-digit text.
  uint8_t channels[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < len / 2; ++i) {
    int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    // The first digit is the high half: "80" gives 8 * 16 + 0 = 128.
    channels[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  out = FromBytes(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

}  // namespace engine
