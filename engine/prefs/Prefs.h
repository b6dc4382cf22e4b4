#pragma once
// The preferences store the whole game reads and writes: `prefs.sqlite` in the data directory.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace engine {

class Prefs {
 public:
  static constexpr std::string_view kFileName = "prefs.sqlite";

  // Makes {directory}/prefs.sqlite the game's store (see PrefsStore::Open for damaged files).
  // False when the values will not outlive this run.
  static bool Open(const std::filesystem::path& directory);
  // Closes the file; later calls use a store in memory until the next Open.
  static void Close();
  // The open store. Before any Open it is a store in memory, and a warning says so once.
  static PrefsStore& Store();

  static bool SetInt(std::string_view key, int32_t value) { return Store().SetInt(key, value); }
  static bool SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
  static bool SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
  static bool SetInts(std::initializer_list<std::pair<std::string_view, int32_t>> values) {
    return Store().SetInts(values);
  }
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  static float GetFloat(std::string_view key, float defaultValue = 0) { return Store().GetFloat(key, defaultValue); }
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Store().GetString(key, defaultValue);
  }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static bool DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
  static bool DeleteAll() { return Store().DeleteAll(); }
};

}  // namespace engine
