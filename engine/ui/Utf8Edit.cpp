/*
 * Steps through UTF-8 by testing only the top two bits of each byte, so malformed text still
 * advances by at least one byte and no result passes the end. Counting and prefix measuring both
 * step with NextCharacter, so they agree on what one character is.
 */
#include "engine/ui/Utf8Edit.h"

namespace engine {

namespace {
// Continuation bytes look like 10xxxxxx: in the pair C3 A9, A9 & 0xC0 gives 0x80, while C3 gives
// 0xC0.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

size_t PreviousCharacter(std::string_view text, size_t index) {
  if (index > text.size()) index = text.size();
  if (index == 0) return 0;
  size_t i = index - 1;
  // At most three continuation bytes belong to one character; more are malformed bytes of their own.
  for (int n = 0; n < 3 && i > 0 && Continuation(text[i]); ++n) --i;
  return i;
}

size_t NextCharacter(std::string_view text, size_t index) {
  if (index >= text.size()) return text.size();
  size_t i = index + 1;
  for (int n = 0; n < 3 && i < text.size() && Continuation(text[i]); ++n) ++i;
  return i;
}

size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); i = NextCharacter(text, i)) ++count;
  return count;
}

size_t PrefixOfCharacters(std::string_view text, size_t count) {
  size_t i = 0;
  for (size_t n = 0; n < count && i < text.size(); ++n) i = NextCharacter(text, i);
  return i;
}

}  // namespace engine
