/*
 * Checks that MessageCatalog reads compiled gettext catalogues and turns down broken ones. One
 * test compiles a real catalogue through CompileCatalogue and loads it from disk; the others build
 * the bytes in memory with MoWriter and hand them to Parse. For most damaged cases a good file is
 * written first, then cut short or patched at a known offset, so that one thing is wrong at a
 * time.
 */
#include "engine/text/MessageCatalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/CompiledCatalogue.h"

namespace {

using engine::MessageCatalog;

// A catalogue written byte by byte, so damaged ones can be made: the header, the two tables of
// lengths and offsets, then the strings, each followed by a NUL.
struct MoWriter {
  bool bigEndian = false;
  uint32_t magic = 0x950412de, revision = 0;
  std::vector<std::pair<std::string, std::string>> entries;

  std::string bytes;
  // Appends a word in the chosen byte order: the magic number 0x950412de goes out as de 12 04 95
  // little-endian and as 95 04 12 de big-endian, which is how a reader tells the two apart.
  void Word(uint32_t w) {
    for (int i = 0; i < 4; ++i) {
      int shift = bigEndian ? (3 - i) * 8 : i * 8;
      bytes.push_back(static_cast<char>((w >> shift) & 0xFF));
    }
  }
  std::string Write() {
    bytes.clear();
    const uint32_t n = static_cast<uint32_t>(entries.size());
    // The header is seven words, 28 bytes, and a table row is two words, 8 bytes. With two entries
    // the sources table starts at 28, the translations table at 44 and the strings at 60.
    const uint32_t sources = 28, translations = sources + 8 * n, strings = translations + 8 * n;
    Word(magic);
    Word(revision);
    Word(n);
    Word(sources);
    Word(translations);
    Word(0);  // no hash table
    Word(0);
    std::string pool;
    std::vector<std::pair<uint32_t, uint32_t>> rows;
    // Column 0 collects the source rows and column 1 the translation rows, so writing the rows in
    // order yields the two tables back to back. Lengths leave out the NUL, and an offset is taken
    // before its string joins the pool.
    for (int column = 0; column < 2; ++column) {
      for (const auto& [source, translation] : entries) {
        const std::string& s = column == 0 ? source : translation;
        rows.emplace_back(static_cast<uint32_t>(s.size()), strings + static_cast<uint32_t>(pool.size()));
        pool += s;
        pool.push_back('\0');
      }
    }
    for (const auto& [length, offset] : rows) {
      Word(length);
      Word(offset);
    }
    return bytes + pool;
  }
};

// Overwrites four bytes in little-endian order, so it suits bytes from a writer whose bigEndian is
// false.
void SetWord(std::string& bytes, size_t at, uint32_t w) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((w >> (i * 8)) & 0xFF);
}

TEST(MessageCatalog, ReadsWhatMsgfmtWrites) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "catalogue-msgfmt";
  ASSERT_TRUE(CompileCatalogue(folder, "de", "game",
                               "msgid \"PLAY\"\nmsgstr \"SPIELEN\"\n\n"
                               "msgid \"Two\\nlines \\\"quoted\\\"\"\nmsgstr \"Zwei\\nZeilen \\\"zitiert\\\"\"\n\n"
                               "msgid \"Wide\"\nmsgstr \"\xE5\xAE\xBD\"\n\n"
                               "msgid \"Untranslated\"\nmsgstr \"\"\n\n"
                               "#, fuzzy\nmsgid \"Unsure\"\nmsgstr \"Unsicher\"\n\n"
                               "msgid \"One apple\"\nmsgid_plural \"{0} apples\"\nmsgstr[0] \"Ein Apfel\"\n"
                               "msgstr[1] \"{0} \xC3\x84pfel\"\n"));
  std::string error;
  auto catalog = MessageCatalog::Load(folder / "de/LC_MESSAGES/game.mo", error);
  ASSERT_TRUE(catalog) << error;
  struct Case {
    const char* source;
    const char* translation;  // nullptr: the catalogue has none
  } cases[] = {
      {"PLAY", "SPIELEN"},
      {"Two\nlines \"quoted\"", "Zwei\nZeilen \"zitiert\""},
      {"Wide", "\xE5\xAE\xBD"},
      {"One apple", "Ein Apfel"},
      {"Untranslated", nullptr},
      {"Unsure", nullptr},
      {"", nullptr},  // the header is no text of the game
      {"play", nullptr},
  };
  for (const Case& c : cases) {
    const std::string* found = catalog->Find(c.source);
    if (c.translation) {
      ASSERT_NE(found, nullptr) << c.source;
      EXPECT_EQ(*found, c.translation);
    } else {
      EXPECT_EQ(found, nullptr) << c.source;
    }
  }
}

TEST(MessageCatalog, ReadsACatalogueOfNoEntries) {
  std::string error;
  auto catalog = MessageCatalog::Parse(MoWriter().Write(), error);
  ASSERT_TRUE(catalog) << error;
  EXPECT_EQ(catalog->size(), 0u);
}

TEST(MessageCatalog, ReadsEitherByteOrder) {
  for (bool bigEndian : {false, true}) {
    MoWriter writer;
    writer.bigEndian = bigEndian;
    // The entry with the empty source is the header and does not count, hence a size of 2 from
    // three entries. The sources are not sorted either, and "Back" must still be found.
    writer.entries = {{"", "header"},
                      {"Close",
                       "Schlie\xC3\x9F"
                       "en"},
                      {"Back",
                       "Zur\xC3\xBC"
                       "ck"}};
    std::string error;
    auto catalog = MessageCatalog::Parse(writer.Write(), error);
    ASSERT_TRUE(catalog) << error;
    EXPECT_EQ(catalog->size(), 2u);
    ASSERT_NE(catalog->Find("Back"), nullptr);
    EXPECT_EQ(*catalog->Find("Back"),
              "Zur\xC3\xBC"
              "ck");
  }
}

// A damaged catalogue is refused whole and says why; nothing out of it is ever shown.
TEST(MessageCatalog, RefusesDamagedFiles) {
  MoWriter good;
  good.entries = {{"Close", "Schließen"}, {"Back", "Zurück"}};
  const std::string bytes = good.Write();
  const size_t firstSourceRow = 28, firstTranslationRow = 28 + 16;
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", ""});
  cases.push_back({"a header cut short", bytes.substr(0, 20)});
  cases.push_back({"strings cut short", bytes.substr(0, bytes.size() - 4)});
  cases.push_back({"the last NUL cut off", bytes.substr(0, bytes.size() - 1)});
  std::string text = bytes;
  text[0] = 'x';
  cases.push_back({"no catalogue", text});
  MoWriter future = good;
  future.revision = 1u << 16;
  cases.push_back({"a revision to come", future.Write()});
  std::string many = bytes;
  // The word at 8 is the entry count. At 16 bytes of table per entry this one needs exactly 2^32
  // bytes, which is 0 in 32-bit arithmetic.
  SetWord(many, 8, 0x10000000);
  cases.push_back({"more entries than bytes", many});
  std::string outside = bytes;
  // Twelve bytes into the table is the second row's offset: 8 for the first row, 4 for the length.
  SetWord(outside, firstTranslationRow + 12, 0xFFFFFFF0);
  cases.push_back({"an offset past the end", outside});
  std::string longer = bytes;
  // Added to the string's offset of 60 in 32 bits, this length wraps round to 59, a place inside
  // the file.
  SetWord(longer, firstSourceRow, 0xFFFFFFFF);
  cases.push_back({"a length past the end", longer});
  std::string unterminated = bytes;
  SetWord(unterminated, firstSourceRow, 4);  // "Clos", whose next byte is 'e', not a NUL
  cases.push_back({"a string without its NUL", unterminated});
  std::string tables = bytes;
  // The word at 16 is where the translations table starts; adding its 16 bytes in 32 bits wraps to
  // 8.
  SetWord(tables, 16, 0xFFFFFFF8);
  cases.push_back({"a table past the end", tables});
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(MessageCatalog::Parse(c.bytes, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  std::string error;
  EXPECT_FALSE(MessageCatalog::Load(std::filesystem::path(::testing::TempDir()) / "no-such.mo", error));
  EXPECT_NE(error.find("no-such.mo"), std::string::npos);
}

}  // namespace
