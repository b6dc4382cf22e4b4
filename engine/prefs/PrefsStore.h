#pragma once
// One preferences file: int, float and string values by key, each set committed to disk before it returns.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class PrefsStore {
 public:
  // Opens or creates the file. A damaged file, or one some other program wrote, is logged, moved
  // aside (renamed with a timestamp, so nothing is lost) and replaced by an empty store; when even
  // that fails the store lives in memory for this run. Never null.
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file);
  // A store that is never saved.
  static std::unique_ptr<PrefsStore> InMemory();

  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Keys are taken byte for byte (trailing spaces matter). A set replaces any value of the key,
  // whatever its type. False (logged) when the value could not be written; the old value stays.
  bool SetInt(std::string_view key, int32_t value);
  // NaN is refused: it cannot be stored and read back.
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  // Several ints in one transaction: after a crash either all are stored or none. False (logged,
  // nothing changed) when any could not be written.
  bool SetInts(std::initializer_list<std::pair<std::string_view, int32_t>> values);

  // Groups the sets that follow into one transaction (see PrefsTransaction, which pairs the calls).
  // Groups nest: only the outermost one commits, and a set that fails inside any of them fails
  // the whole group, whose later sets are then refused.
  void BeginGroup();
  // Ends the innermost group; the outermost commits when `keep` and no set failed, else rolls
  // everything back. True when the group's sets are (or, for an inner group, may still be) stored.
  bool EndGroup(bool keep);

  // False once a set could not be written to the file, or when the file could not be opened and
  // the values live in memory: the player's progress is not being saved.
  bool saving() const { return saving_; }

  // Test hook: called after each set is written, before any group around it commits, so a test
  // can stop the process at an exact write.
  void SetWriteObserver(std::function<void(std::string_view key)> observer) { observer_ = std::move(observer); }

  // A missing key, or a key holding a value of another type, reads as `defaultValue`.
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // The file the values are saved in; empty for a store in memory.
  const std::filesystem::path& file() const { return file_; }
  // Where a damaged file found on opening was moved; empty when there was none.
  const std::filesystem::path& setAsideFile() const { return setAside_; }

 private:
  class Connection;

  PrefsStore(std::unique_ptr<Connection> connection, std::filesystem::path file, std::filesystem::path setAside);
  // Notes a set's outcome: a failure fails the group around it; a success is shown to the observer.
  bool Written(std::string_view key, bool written);
  bool RefusedInFailedGroup(std::string_view key) const;

  std::unique_ptr<Connection> connection_;
  std::filesystem::path file_;
  std::filesystem::path setAside_;
  int groupDepth_ = 0;
  bool groupFailed_ = false;
  bool saving_ = true;
  std::function<void(std::string_view)> observer_;
};

}  // namespace engine
