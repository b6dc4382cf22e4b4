/*
 * Checks the key-value store against real SQLite files in a scratch directory: what was set must
 * come back after the store is closed and opened again, and what cannot be read or written must be
 * logged without losing the old bytes. Tests of persistence write through one store, let it go out
 * of scope, then open the same path, so the later reads come from the file. Trouble is provoked
 * with damaged bytes, a directory in the file's place or a second connection, and a LogCapture
 * declared just before the call counts what was logged. The last test uses the process-wide Prefs,
 * which it closes before and after because that state outlives a test.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/prefs/ScratchDirectory.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PrefsStore;

namespace {

TEST(PrefsStore, EveryTypeSurvivesReopeningUnderItsExactKey) {
  ScratchDirectory dir;
  const auto file = dir / "prefs.sqlite";
  // The explicit length keeps the byte after the zero; built from the literal alone, the string
  // would end at "a".
  const std::string withNul("a\0b", 3);
  {
    auto store = PrefsStore::Open(file);
    EXPECT_TRUE(store->SetInt("key_ad_times ", 3));
    EXPECT_TRUE(store->SetInt("key_ad_times", 4));
    EXPECT_TRUE(store->SetInt("", -7));
    EXPECT_TRUE(store->SetInt("min", std::numeric_limits<int32_t>::min()));
    EXPECT_TRUE(store->SetInt("max", std::numeric_limits<int32_t>::max()));
    // 12.625 is exact in binary, so the comparison after reopening can ask for equality instead of
    // a tolerance.
    EXPECT_TRUE(store->SetFloat("yesterday_aplication_time", 12.625f));
    EXPECT_TRUE(store->SetFloat("tiny", std::numeric_limits<float>::denorm_min()));
    // Infinity is a storable value; among the special floats it is NaN that gets refused, in a
    // test of its own below.
    EXPECT_TRUE(store->SetFloat("huge", std::numeric_limits<float>::infinity()));
    EXPECT_TRUE(store->SetString("key_playername", "名字 player"));
    EXPECT_TRUE(store->SetString("empty", ""));
    EXPECT_TRUE(store->SetString(withNul, withNul));
  }
  auto store = PrefsStore::Open(file);
  EXPECT_EQ(store->GetInt("key_ad_times "), 3) << "the trailing space is part of the key";
  EXPECT_EQ(store->GetInt("key_ad_times"), 4);
  EXPECT_EQ(store->GetInt(""), -7);
  EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store->GetFloat("yesterday_aplication_time"), 12.625f);
  EXPECT_EQ(store->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store->GetFloat("huge"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(store->GetString("key_playername"), "名字 player");
  EXPECT_TRUE(store->HasKey("empty"));
  // The default differs from the stored value, so an empty string that is present cannot be
  // mistaken for a missing key.
  EXPECT_EQ(store->GetString("empty", "default"), "");
  EXPECT_EQ(store->GetString(withNul), withNul);
}

TEST(PrefsStore, MissingKeyOrValueOfAnotherTypeReadsAsTheCallersDefault) {
  auto store = PrefsStore::InMemory();
  store->SetInt("i", 5);
  store->SetFloat("f", 1.5f);
  // The text would parse as a number, so a converting read would return 7 instead of the caller's
  // -1.
  store->SetString("s", "7");
  EXPECT_EQ(store->GetInt("nothing", -1), -1);
  EXPECT_EQ(store->GetString("nothing", "player"), "player");
  EXPECT_EQ(store->GetInt("f", -1), -1);
  EXPECT_EQ(store->GetInt("s", -1), -1) << "no conversion from text";
  EXPECT_EQ(store->GetFloat("i", 0.5f), 0.5f);
  EXPECT_EQ(store->GetString("i", "d"), "d");
  store->SetString("i", "now text");
  EXPECT_EQ(store->GetInt("i", -1), -1) << "a set replaces a value of any type";
  EXPECT_EQ(store->GetString("i"), "now text");
}

TEST(PrefsStore, DeletedKeysStayDeletedAfterReopening) {
  ScratchDirectory dir;
  {
    auto store = PrefsStore::Open(dir / "prefs.sqlite");
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    EXPECT_TRUE(store->DeleteKey("a"));
    // True means the key is absent afterwards, not that something was removed, so deleting an
    // unknown key succeeds.
    EXPECT_TRUE(store->DeleteKey("never set"));
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
  }
  {
    auto store = PrefsStore::Open(dir / "prefs.sqlite");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);
    // Run on the second store, so the third opening checks this deletion as the second one checked
    // DeleteKey.
    EXPECT_TRUE(store->DeleteAll());
  }
  auto store = PrefsStore::Open(dir / "prefs.sqlite");
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->GetInt("c", 9), 9);
}

TEST(PrefsStore, NotANumberIsRefusedAndTheOldValueStays) {
  auto store = PrefsStore::InMemory();
  store->SetFloat("f", 2.0f);
  // Declared after the first set, so the one error counted belongs to the refused NaN.
  LogCapture log;
  EXPECT_FALSE(store->SetFloat("f", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1u);
  EXPECT_EQ(store->GetFloat("f"), 2.0f);
}

// Fills a real store with enough values to span several pages, then closes it cleanly.
void WriteHealthyStore(const std::filesystem::path& file) {
  auto store = PrefsStore::Open(file);
  // The values alone take 400 * 64 = 25600 bytes, so the file reaches past the 8192 bytes that the
  // overwritten page case needs, and half of it is still more than one page. The keys include
  // "key0", which the damage test later expects to be gone.
  for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(64, 'x'));
}

// Makes a database that SQLite itself finds nothing wrong with, so the store has to notice that
// the contents are not its own. The return type must stay void because ASSERT_EQ returns from the
// function on failure.
void WriteForeignDatabase(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "CREATE TABLE notes(text); INSERT INTO notes VALUES('mine')", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// One way to spoil the file. `damage` gets a path where nothing exists yet and must create the
// file itself; `name` becomes the test's suffix, so it must be unique and hold only characters
// that GoogleTest accepts in test names.
struct DamageCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> damage;
};

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, IsLoggedKeptAsideUnchangedAndReplacedByAnEmptyWorkingStore) {
  ScratchDirectory dir;
  const auto file = dir / "prefs.sqlite";
  GetParam().damage(file);
  // Taken before the store touches the file, so the copy set aside can be compared with it byte
  // for byte.
  const std::string damagedBytes = ScratchDirectory::Read(file);
  {
    LogCapture log;
    auto store = PrefsStore::Open(file);
    ASSERT_EQ(log.CountAtLeast(LogLevel::Error), 1u);
    EXPECT_NE(log.lines().back().text.find(file.string()), std::string::npos) << log.lines().back().text;
    ASSERT_FALSE(store->setAsideFile().empty());
    EXPECT_EQ(store->setAsideFile().parent_path(), dir.path());
    EXPECT_EQ(ScratchDirectory::Read(store->setAsideFile()), damagedBytes) << "nothing of the old file is lost";
    // A path here means the replacement lives on disk; a store that fell back to memory reports an
    // empty one.
    EXPECT_EQ(store->file(), file);
    EXPECT_FALSE(store->HasKey("key0"));
    EXPECT_TRUE(store->SetInt("after", 1));
  }
  // A fresh capture, because the first opening has already logged its error and this one must log
  // nothing.
  LogCapture log;
  auto reopened = PrefsStore::Open(file);
  EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0u) << "the replacement opens cleanly";
  EXPECT_TRUE(reopened->setAsideFile().empty());
  EXPECT_EQ(reopened->GetInt("after"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    PrefsStore, DamagedFile,
    ::testing::Values(DamageCase{"Text", [](const auto& f) { ScratchDirectory::Write(f, "player=3\ngold=10\n"); }},
                      DamageCase{"BinaryNoise",
                                 [](const auto& f) {
                                   std::string noise(5000, '\0');
                                   // A fixed pattern rather than random bytes, so each run damages
                                   // the file alike: the first values are 7, 138 and 13 (269
                                   // wrapped at 256).
                                   for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 131 + 7);
                                   ScratchDirectory::Write(f, noise);
                                 }},
                      DamageCase{"Truncated",
                                 [](const auto& f) {
                                   WriteHealthyStore(f);
                                   // The front half, header included, stays intact, so the file
                                   // still begins like a proper database.
                                   std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
                                 }},
                      DamageCase{"OverwrittenPage",
                                 [](const auto& f) {
                                   WriteHealthyStore(f);
                                   std::string bytes = ScratchDirectory::Read(f);
                                   // Replaces bytes 4096 to 8191 and leaves the header alone, so
                                   // the damage lies inside a file that still starts correctly.
                                   // The size check keeps the loop within a shorter file.
                                   for (size_t i = 4096; i < 8192 && i < bytes.size(); ++i)
                                     bytes[i] = static_cast<char>(0xA5);
                                   ScratchDirectory::Write(f, bytes);
                                 }},
                      DamageCase{"AnotherProgramsDatabase", WriteForeignDatabase}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsStore, FileThatCannotBeOpenedIsLeftAloneAndTheRunKeepsValuesInMemory) {
  ScratchDirectory dir;
  const auto file = dir / "prefs.sqlite";
  // A directory stands where the file should be, and its child shows afterwards whether the store
  // moved or deleted it.
  std::filesystem::create_directories(file / "inside");
  LogCapture log;
  auto store = PrefsStore::Open(file);
  EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1u);
  EXPECT_TRUE(store->file().empty());
  EXPECT_TRUE(store->setAsideFile().empty());
  EXPECT_TRUE(std::filesystem::exists(file / "inside")) << "what cannot be opened is not moved or deleted";
  EXPECT_TRUE(store->SetInt("a", 1));
  EXPECT_EQ(store->GetInt("a"), 1);
}

// Another process holding the file (as a directory we may not write does) keeps us from writing,
// not from reading the player's record.
TEST(PrefsStore, FileThatCannotBeWrittenIsStillReadAndSaysSo) {
  ScratchDirectory dir;
  const auto file = dir / "prefs.sqlite";
  // The temporary store is destroyed at the end of this statement, so its connection is closed
  // before the holder asks for the lock.
  PrefsStore::Open(file)->SetInt("key_playerlevel", 37);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  // The transaction is left open on purpose: the lock lasts until sqlite3_close, which rolls it
  // back.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  LogCapture log;
  auto store = PrefsStore::Open(file);
  EXPECT_TRUE(store->file().empty()) << "nothing will be saved";
  EXPECT_EQ(store->GetInt("key_playerlevel"), 37);
  ASSERT_EQ(log.CountAtLeast(LogLevel::Error), 1u);
  EXPECT_NE(log.lines().back().text.find("it was read as it stands"), std::string::npos) << log.lines().back().text;
  // The set succeeds in memory only, which is why the file still gives 37 and not 38 once the
  // holder is gone.
  EXPECT_TRUE(store->SetInt("key_playerlevel", 38));
  sqlite3_close(holder);
  EXPECT_EQ(PrefsStore::Open(file)->GetInt("key_playerlevel"), 37) << "the file is untouched";
}

// A transaction's sets are stored together when the outermost one commits; one that ends without
// committing, or holds a set that failed, leaves every value as it was, nested ones included.
TEST(PrefsTransaction, StoresAllItsSetsOnTheOutermostCommitOrNoneOfThem) {
  ScratchDirectory dir;
  const auto file = dir / "prefs.sqlite";
  // `stored` is the expected outcome for all the sets of a row together; it is true only where
  // both transactions commit and no set fails.
  struct Case {
    const char* what;
    bool innerCommits, outerCommits, failingSet;
    bool stored;
  } cases[] = {
      {"both commit", true, true, false, true},
      {"the inner one is dropped", false, true, false, false},
      {"the outer one is dropped", true, false, false, false},
      {"a set fails inside", true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto store = PrefsStore::Open(file);
    // The rows share one file, so the starting values are put back each time; otherwise the 5 and
    // "1,3" stored by the first row would leak into the next.
    ASSERT_TRUE(store->SetInt("gold", 10));
    ASSERT_TRUE(store->DeleteKey("skins"));
    bool outerStored = false;
    {
      LogCapture log;
      engine::PrefsTransaction outer(*store);
      EXPECT_TRUE(store->SetInt("gold", 5));
      {
        engine::PrefsTransaction inner(*store);
        EXPECT_TRUE(store->SetString("skins", "1,3"));
        if (c.failingSet) {
          EXPECT_FALSE(store->SetFloat("time", std::nanf("")));
          EXPECT_FALSE(store->SetInt("after", 1)) << "a failed change takes no more sets";
        }
        if (c.innerCommits) {
          // A true result from the inner commit stores nothing yet: in the row where the outer one
          // is dropped it returns true, and gold still reads 10 afterwards.
          EXPECT_EQ(inner.Commit(), !c.failingSet);
        }
      }
      // Without this call `outer` reaches the end of its scope uncommitted, and its sets are
      // dropped there.
      if (c.outerCommits) outerStored = outer.Commit();
    }
    EXPECT_EQ(outerStored, c.stored);
    // A second store on the same path sees what reached the file, independently of what the first
    // one holds in memory.
    auto reopened = PrefsStore::Open(file);
    EXPECT_EQ(reopened->GetInt("gold"), c.stored ? 5 : 10);
    EXPECT_EQ(reopened->GetString("skins", "none"), c.stored ? "1,3" : "none");
    EXPECT_FALSE(reopened->HasKey("after"));
    EXPECT_EQ(store->GetInt("gold"), c.stored ? 5 : 10) << "the open store agrees with the file";
    EXPECT_TRUE(store->SetInt("later", 1)) << "after the change, sets stand alone again";
  }
}

// The game tells the player when progress is not being saved: a store that fell back to memory,
// or one whose write failed, says so.
TEST(PrefsStore, SaysWhenProgressIsNotBeingSaved) {
  ScratchDirectory dir;
  const auto file = dir / "prefs.sqlite";
  EXPECT_TRUE(PrefsStore::InMemory()->saving()) << "a store in memory by choice loses nothing it promised";
  {
    auto store = PrefsStore::Open(file);
    EXPECT_TRUE(store->saving());
    auto other = PrefsStore::Open(file);  // a second copy of the game, in the middle of a change
    // The open group keeps the other store from writing until EndGroup(false) drops it, so the set
    // below fails and saving() turns false.
    other->BeginGroup();
    LogCapture log;
    EXPECT_FALSE(store->SetInt("gold", 1));
    EXPECT_FALSE(store->saving());
    other->EndGroup(false);
  }
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  LogCapture log;
  EXPECT_FALSE(PrefsStore::Open(file)->saving()) << "read as it stands, kept in memory";
  sqlite3_close(holder);
}

TEST(Prefs, GameStoreIsTheFileInTheDataDirectoryAndInMemoryBeforeThat) {
  ScratchDirectory dir;
  // An earlier test in the same process may have left the shared store open.
  engine::Prefs::Close();
  {
    LogCapture log;
    engine::Prefs::SetInt("early", 1);
    EXPECT_EQ(engine::Prefs::GetInt("early"), 1);
    engine::Prefs::SetInt("early", 2);
    // At most one rather than exactly one, so the test also holds when the warning was already
    // given earlier in the process.
    EXPECT_LE(log.CountAtLeast(LogLevel::Warning), 1u) << "the in-memory warning is given once";
  }
  EXPECT_TRUE(engine::Prefs::Open(dir.path()));
  EXPECT_EQ(engine::Prefs::Store().file(), dir / "prefs.sqlite");
  EXPECT_FALSE(engine::Prefs::HasKey("early")) << "values from memory are not carried into the file";
  engine::Prefs::SetString("k", "v");
  // Closing and opening again makes the next read come from the file.
  engine::Prefs::Close();
  EXPECT_TRUE(engine::Prefs::Open(dir.path()));
  EXPECT_EQ(engine::Prefs::GetString("k"), "v");
  engine::Prefs::Close();
}

}  // namespace
