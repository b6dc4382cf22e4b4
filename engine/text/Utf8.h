#pragma once
// Decodes UTF-8 into code points; every malformed sequence becomes one replacement character.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends the code points of `text` to `out`. Overlong forms, surrogates, values past U+10FFFF
// and truncated sequences each decode as U+FFFD and decoding resumes at the next byte that can
// start a sequence, so no input stops or loops the decoder.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

// `text` without its malformed sequences (as DecodeUtf8 finds them): valid UTF-8 whatever the bytes.
std::string ValidUtf8(std::string_view text);

}  // namespace engine
