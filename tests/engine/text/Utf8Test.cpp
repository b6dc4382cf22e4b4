/*
 * Checks that UTF-8 bytes decode to the right code points and that malformed input is replaced by
 * DecodeUtf8 but dropped by ValidUtf8. Both tests are tables of byte strings with the result each
 * must give.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace engine;

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::vector<char32_t> expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Utf8Case; failures
// then show the case's name.
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8Decode : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decode, DecodesOrReplaces) {
  std::vector<char32_t> out;
  DecodeUtf8(GetParam().bytes, out);
  EXPECT_EQ(out, GetParam().expected) << GetParam().name;
}

constexpr char32_t R = kReplacementCharacter;

// A cut-off, overlong or surrogate sequence gives one replacement in all, while FF FE gives one
// for each byte. The zero case passes its length because a plain literal would end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    ::testing::Values(Utf8Case{"ascii", "Hi", {'H', 'i'}}, Utf8Case{"two byte", "\xC3\xA9", {0xE9}},
                      Utf8Case{"chinese", "\xE4\xB8\xAD\xE6\x96\x87", {0x4E2D, 0x6587}},
                      Utf8Case{"emoji", "\xF0\x9F\x98\x80", {0x1F600}},
                      Utf8Case{"lone continuation", "a\x80z", {'a', R, 'z'}},
                      Utf8Case{"truncated keeps the next character", "\xE4\xB8z", {R, 'z'}},
                      Utf8Case{"truncated at end", "\xF0\x9F\x98", {R}}, Utf8Case{"overlong slash", "\xC0\xAF", {R}},
                      Utf8Case{"surrogate", "\xED\xA0\x80", {R}}, Utf8Case{"past U+10FFFF", "\xF4\x90\x80\x80", {R}},
                      Utf8Case{"invalid lead bytes", "\xFF\xFE", {R, R}},
                      Utf8Case{"embedded zero", std::string("a\0b", 3), {'a', 0, 'b'}}));

// The literal "\x80" is split from "ab" because a and b are hex digits and would be read as part
// of the escape.
TEST(Utf8Valid, KeepsWhatDecodesAndDropsOnlyTheBadBytes) {
  struct Case {
    const char* name;
    std::string bytes, kept;
  } cases[] = {
      {"ascii", "Hi", "Hi"},
      {"chinese", "\xE4\xB8\xAD\xE6\x96\x87", "\xE4\xB8\xAD\xE6\x96\x87"},
      {"a bad first byte",
       "\x80"
       "ab",
       "ab"},
      {"a bad last byte", "ab\xFF", "ab"},
      {"truncated in the middle", "a\xE4\xB8z", "az"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ValidUtf8(c.bytes), c.kept) << c.name;
}

}  // namespace
