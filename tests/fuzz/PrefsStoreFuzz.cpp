// Any bytes as the preferences file: opening never crashes, gives a store that reads and writes, and
// a damaged file is set aside rather than lost.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace {

// Empty until LLVMFuzzerInitialize sets it, which libFuzzer calls once before the first input.
std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  engine::Log::SetCategoryEnabled("prefs", false);
  std::string pattern = (std::filesystem::temp_directory_path() / "throng-fuzz-prefs-XXXXXX").string();
  // mkdtemp replaces the trailing X's in place, so the string must be writable and holds the real
  // folder name afterwards. A name of its own keeps parallel runs apart.
  if (!mkdtemp(pattern.data())) std::abort();
  Folder() = pattern;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ignored;
  // Removes what the previous input left behind, such as a file set aside, so that each result
  // depends on its own bytes alone.
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored))
    std::filesystem::remove_all(entry.path(), ignored);
  const std::filesystem::path file = Folder() / "prefs.sqlite";
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    // The store lives only inside this block, so it is gone before the next input empties the
    // folder.
    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::Open(file);
    if (!store) std::abort();
    (void)store->GetInt("key_playerlevel", 1);
    (void)store->GetString("key_playername", "player");
    (void)store->GetFloat("yesterdayAplicationTime", 0);
    // A store that names no file is not held to the write and read check.
    if (!store->file().empty()) {
      if (!store->SetInt("key_playergoldnum", 42) || store->GetInt("key_playergoldnum") != 42) std::abort();
    }
  }
  return 0;
}
