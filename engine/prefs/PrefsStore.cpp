#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCategory = "prefs";
// Written into every file this store creates ("THRG"), so a database of another program is not taken for ours.
constexpr int32_t kApplicationId = 0x54485247;
// How long a statement waits for another process that holds the file (a second copy of the game). ms, >= 0
constexpr int kBusyTimeoutMs = 2000;

enum class Kind : int { Int = 1, Float = 2, String = 3 };

// A damaged or foreign file is moved aside and replaced; an unavailable one (locked, unreadable
// directory) is left untouched, since it may be perfectly healthy.
enum class Failure { None, Damaged, Foreign, Unavailable };

struct OpenResult {
  Failure failure = Failure::None;
  std::string reason;
};

bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The integrity report lists every bad page; the log needs one line that says what is wrong.
std::string OneLine(std::string text) {
  constexpr size_t kMaxLength = 160;  // characters
  std::replace(text.begin(), text.end(), '\n', ' ');
  if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
  return text;
}

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text).push_back('"');
  return quoted;
}

// Resets a statement when the call that used it returns, whichever way it returns.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

}  // namespace

class PrefsStore::Connection {
 public:
  ~Connection() {
    for (sqlite3_stmt* s : {get, set, has, erase, eraseAll}) sqlite3_finalize(s);
    sqlite3_close_v2(db);
  }

  OpenResult Open(const std::string& path, bool inMemory) {
    if (int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        rc != SQLITE_OK) {
      return Failed(rc);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    std::string applicationId, tableCount, check, journal;
    if (int rc = QueryText("PRAGMA application_id", applicationId); rc != SQLITE_OK) return Failed(rc);
    if (int rc = QueryText("SELECT count(*) FROM sqlite_schema", tableCount); rc != SQLITE_OK) return Failed(rc);
    bool fresh = tableCount == "0";
    if (!fresh && applicationId != std::to_string(kApplicationId)) {
      return {Failure::Foreign, "it holds the tables of another program"};
    }
    if (int rc = QueryText("PRAGMA quick_check", check); rc != SQLITE_OK) return Failed(rc);
    if (check != "ok") return {Failure::Damaged, OneLine(check)};
    if (!inMemory) {
      // WAL keeps the last committed state readable whatever moment the process dies at; FULL makes
      // a commit survive a power cut too. Sets are rare (menus, match ends), so the fsync is affordable.
      if (int rc = QueryText("PRAGMA journal_mode=WAL", journal); rc != SQLITE_OK) return Failed(rc);
      if (journal != "wal") return {Failure::Unavailable, "the file system does not support write-ahead logging"};
      if (int rc = QueryText("PRAGMA synchronous=FULL", journal); rc != SQLITE_OK) return Failed(rc);
    }
    if (fresh) {
      // One transaction: a file killed between the two would hold our table without our mark and be
      // taken for another program's on the next start.
      const std::string schema =
          "BEGIN IMMEDIATE;"
          "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
          "PRAGMA application_id=" +
          std::to_string(kApplicationId) + ";COMMIT;";
      if (int rc = sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) return Failed(rc);
    }
    for (auto [statement, sql] :
         {std::pair{&get, "SELECT kind, value FROM prefs WHERE key = ?1"},
          std::pair{&set, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
          std::pair{&has, "SELECT 1 FROM prefs WHERE key = ?1"}, std::pair{&erase, "DELETE FROM prefs WHERE key = ?1"},
          std::pair{&eraseAll, "DELETE FROM prefs"}}) {
      if (int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr); rc != SQLITE_OK) {
        // Our mark but not our table layout: a later or earlier format we cannot read safely.
        return IsDamage(rc) ? Failed(rc) : OpenResult{Failure::Foreign, "its table layout is not the expected one"};
      }
    }
    return {};
  }

  // Replaces this (in-memory) database with the contents of the file at `path`, opened read-only;
  // false when it cannot be read. Without write access SQLite cannot take its usual locks, so the
  // file is read as immutable on a second try.
  bool CopyFrom(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
      if (c == '%' || c == '?' || c == '#') {
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
        uri += escaped;
      } else {
        uri += c;
      }
    }
    for (const char* mode : {"?mode=ro", "?mode=ro&immutable=1"}) {
      sqlite3* source = nullptr;
      bool copied = false;
      if (sqlite3_open_v2((uri + mode).c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
          SQLITE_OK) {
        std::string applicationId;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(source, "PRAGMA application_id", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) == kApplicationId) {
          sqlite3_finalize(statement);
          statement = nullptr;
          if (sqlite3_backup* backup = sqlite3_backup_init(db, "main", source, "main")) {
            copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
          }
        }
        sqlite3_finalize(statement);
      }
      sqlite3_close_v2(source);
      if (copied) return true;
    }
    return false;
  }

  // Every set is one statement in autocommit mode, so it is one transaction of its own.
  template <class Bind>
  bool Write(std::string_view key, Kind kind, Bind&& bind) {
    if (!set) return Refused(key, "the store is not open");
    StatementUse use(set);
    BindKey(set, key);
    sqlite3_bind_int(set, 2, static_cast<int>(kind));
    if (int rc = bind(set); rc != SQLITE_OK) return Refused(key, sqlite3_errstr(rc));
    if (sqlite3_step(set) != SQLITE_DONE) return Refused(key, sqlite3_errmsg(db));
    return true;
  }

  // Hands the stored value to `take` when the key holds one of `kind`; false otherwise.
  template <class Take>
  bool Read(std::string_view key, Kind kind, Take&& take) {
    if (!get) return false;
    StatementUse use(get);
    BindKey(get, key);
    int rc = sqlite3_step(get);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
      Log::Error(kCategory, "cannot read preference " + Quoted(key) + ": " + sqlite3_errmsg(db));
      return false;
    }
    if (sqlite3_column_int(get, 0) != static_cast<int>(kind)) return false;
    if (take(get)) return true;
    Log::Warning(kCategory, "preference " + Quoted(key) + " holds a value that cannot be read; using the default");
    return false;
  }

  // Runs a key-only statement; for `has` also tells whether it produced a row.
  bool RunKeyed(sqlite3_stmt* statement, std::string_view key, bool& producedRow) {
    producedRow = false;
    if (!statement) return false;
    StatementUse use(statement);
    BindKey(statement, key);
    int rc = sqlite3_step(statement);
    producedRow = rc == SQLITE_ROW;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) return true;
    Log::Error(kCategory, "preference " + Quoted(key) + ": " + sqlite3_errmsg(db));
    return false;
  }

  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;

 private:
  OpenResult Failed(int rc) const {
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return {IsDamage(rc) ? Failure::Damaged : Failure::Unavailable, reason};
  }

  // The first column of the first row as text (empty when there is no row).
  int QueryText(const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(statement);
      const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(statement, 0) : nullptr;
      out = text ? reinterpret_cast<const char*>(text) : "";
      if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
  }

  static void BindKey(sqlite3_stmt* statement, std::string_view key) {
    // An empty view may carry a null pointer, which SQLite would store as NULL rather than "".
    sqlite3_bind_text64(statement, 1, key.empty() ? "" : key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }

  static bool Refused(std::string_view key, std::string_view why) {
    Log::Error(kCategory, "cannot save preference " + Quoted(key) + ": " + std::string(why));
    return false;
  }
};

namespace {

std::string Stamp(const LocalDateTime& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buffer;
}

// Renames the file (and its write-ahead log, which belongs to it) to an unused timestamped name
// beside it. The log must not stay behind: SQLite would replay it into the fresh file.
fs::path SetAside(const fs::path& file) {
  fs::path base = file;
  base += ".damaged-";
  base += Stamp(Clock::Wall().Now());
  fs::path aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec) || ec; ++n) {
    aside = base;
    aside += "-";
    aside += std::to_string(n);
  }
  fs::rename(file, aside, ec);
  if (ec) return {};
  fs::path wal = file, walAside = aside, shm = file;
  wal += "-wal";
  walAside += "-wal";
  shm += "-shm";
  if (fs::exists(wal, ec)) {
    fs::rename(wal, walAside, ec);
    if (ec && !fs::remove(wal, ec)) return {};
  }
  fs::remove(shm, ec);
  return aside;
}

}  // namespace

PrefsStore::PrefsStore(std::unique_ptr<Connection> connection, fs::path file, fs::path setAside)
    : connection_(std::move(connection)), file_(std::move(file)), setAside_(std::move(setAside)) {}

PrefsStore::~PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& file) {
  auto connection = std::make_unique<Connection>();
  OpenResult result = connection->Open(file.string(), false);
  if (result.failure == Failure::None)
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(connection), file, {}));
  connection.reset();  // the file must be closed before it can be moved
  const std::string name = Quoted(file.string());
  if (result.failure == Failure::Unavailable) {
    // The file may be perfectly healthy behind a directory we may not write: the player's record
    // is still read from it, and only what this run changes is lost.
    std::error_code ec;
    auto store = InMemory();
    if (fs::is_regular_file(file, ec) && store->connection_->CopyFrom(file.string())) {
      Log::Error(kCategory, "cannot open preferences file " + name + " for writing (" + result.reason +
                                "); it was read as it stands, and progress will not be saved this run");
    } else {
      Log::Error(kCategory, "cannot open preferences file " + name + " (" + result.reason +
                                "); progress will not be saved this run");
    }
    store->saving_ = false;
    return store;
  }
  fs::path aside = SetAside(file);
  if (aside.empty()) {
    Log::Error(kCategory, "preferences file " + name + " is unusable (" + result.reason +
                              ") and cannot be moved aside; progress will not be saved this run");
    auto store = InMemory();
    store->saving_ = false;
    return store;
  }
  const char* what = result.failure == Failure::Foreign ? " was not written by this game (" : " is damaged (";
  Log::Error(kCategory, "preferences file " + name + what + result.reason + "); kept it as " + Quoted(aside.string()) +
                            " and started with empty preferences");
  connection = std::make_unique<Connection>();
  result = connection->Open(file.string(), false);
  if (result.failure == Failure::None) {
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(connection), file, std::move(aside)));
  }
  Log::Error(kCategory, "cannot create preferences file " + name + " (" + result.reason +
                            "); progress will not be saved this run");
  auto store = InMemory();
  store->setAside_ = std::move(aside);
  store->saving_ = false;
  return store;
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
  auto connection = std::make_unique<Connection>();
  if (OpenResult result = connection->Open(":memory:", true); result.failure != Failure::None) {
    Log::Error(kCategory, "cannot create preferences in memory: " + result.reason);
  }
  return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(connection), {}, {}));
}

bool PrefsStore::Written(std::string_view key, bool written) {
  if (!written) {
    if (!file_.empty()) saving_ = false;
    if (groupDepth_ > 0) groupFailed_ = true;
    return false;
  }
  if (observer_) observer_(key);
  return true;
}

bool PrefsStore::RefusedInFailedGroup(std::string_view key) const {
  if (groupDepth_ == 0 || !groupFailed_) return false;
  Log::Error(kCategory, "cannot save preference " + Quoted(key) + ": an earlier set of the same change failed");
  return true;
}

bool PrefsStore::SetInt(std::string_view key, int32_t value) {
  if (RefusedInFailedGroup(key)) return false;
  return Written(key,
                 connection_->Write(key, Kind::Int, [&](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); }));
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    Log::Error(kCategory, "cannot save preference " + Quoted(key) + ": the value is not a number");
    if (groupDepth_ > 0) groupFailed_ = true;
    return false;
  }
  if (RefusedInFailedGroup(key)) return false;
  return Written(key, connection_->Write(key, Kind::Float, [&](sqlite3_stmt* s) {
    return sqlite3_bind_double(s, 3, static_cast<double>(value));
  }));
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
  if (RefusedInFailedGroup(key)) return false;
  return Written(key, connection_->Write(key, Kind::String, [&](sqlite3_stmt* s) {
    return sqlite3_bind_text64(s, 3, value.empty() ? "" : value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }));
}

bool PrefsStore::SetInts(std::initializer_list<std::pair<std::string_view, int32_t>> values) {
  BeginGroup();
  bool written = true;
  for (const auto& [key, value] : values) written = written && SetInt(key, value);
  return EndGroup(written);
}

void PrefsStore::BeginGroup() {
  if (groupDepth_++ > 0) return;
  groupFailed_ = false;
  sqlite3* db = connection_->db;
  if (!db || sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Log::Error(kCategory,
               std::string("cannot save preferences: ") + (db ? sqlite3_errmsg(db) : "the store is not open"));
    // Without a transaction each set would stand alone: refuse them all rather than keep half.
    groupFailed_ = true;
    if (!file_.empty()) saving_ = false;
  }
}

bool PrefsStore::EndGroup(bool keep) {
  if (groupDepth_ == 0) {
    Log::Error(kCategory, "a change of the preferences ended without having begun");
    return false;
  }
  if (!keep) groupFailed_ = true;
  if (--groupDepth_ > 0) return !groupFailed_;
  sqlite3* db = connection_->db;
  // A group that never began its transaction has nothing to commit or undo.
  const bool began = db && !sqlite3_get_autocommit(db);
  if (!groupFailed_ && began && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  if (!groupFailed_) {
    Log::Error(kCategory, std::string("cannot save preferences: ") + (db ? sqlite3_errmsg(db) : "not open"));
    if (!file_.empty()) saving_ = false;
  }
  if (began) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  groupFailed_ = false;
  return false;
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
  int32_t result = defaultValue;
  connection_->Read(key, Kind::Int, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) return false;
    sqlite3_int64 v = sqlite3_column_int64(s, 1);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    result = static_cast<int32_t>(v);
    return true;
  });
  return result;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  float result = defaultValue;
  connection_->Read(key, Kind::Float, [&](sqlite3_stmt* s) {
    int type = sqlite3_column_type(s, 1);
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
    result = static_cast<float>(sqlite3_column_double(s, 1));
    return true;
  });
  return result;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::string result(defaultValue);
  connection_->Read(key, Kind::String, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 1) != SQLITE_TEXT) return false;
    const unsigned char* text = sqlite3_column_text(s, 1);
    result.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    return true;
  });
  return result;
}

bool PrefsStore::HasKey(std::string_view key) const {
  bool found = false;
  connection_->RunKeyed(connection_->has, key, found);
  return found;
}

bool PrefsStore::DeleteKey(std::string_view key) {
  bool ignored = false;
  return connection_->RunKeyed(connection_->erase, key, ignored);
}

bool PrefsStore::DeleteAll() {
  sqlite3_stmt* statement = connection_->eraseAll;
  if (!statement) return false;
  StatementUse use(statement);
  if (sqlite3_step(statement) == SQLITE_DONE) return true;
  Log::Error(kCategory, std::string("cannot delete the preferences: ") + sqlite3_errmsg(connection_->db));
  return false;
}

}  // namespace engine
