#pragma once
// Moving through UTF-8 text one character at a time, so edits never split a character.

#include <cstddef>
#include <string_view>

namespace engine {

// The byte index of the character before `index` (0 at the start).
size_t PreviousCharacter(std::string_view text, size_t index);
// The byte index just after the character at `index` (the length at the end).
size_t NextCharacter(std::string_view text, size_t index);
// The number of characters.
size_t CharacterCount(std::string_view text);
// The byte length of the first `count` characters (the whole text when it has fewer).
size_t PrefixOfCharacters(std::string_view text, size_t count);

}  // namespace engine
