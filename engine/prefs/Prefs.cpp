#include "engine/prefs/Prefs.h"

#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::unique_ptr<PrefsStore>& Current() {
  static std::unique_ptr<PrefsStore> store;
  return store;
}

}  // namespace

bool Prefs::Open(const std::filesystem::path& directory) {
  Current().reset();  // one connection per file: close the old one before the new one checks the file
  Current() = PrefsStore::Open(directory / kFileName);
  return !Current()->file().empty();
}

void Prefs::Close() { Current().reset(); }

PrefsStore& Prefs::Store() {
  std::unique_ptr<PrefsStore>& store = Current();
  if (!store) {
    static bool warned = false;
    if (!warned) Log::Warning("prefs", "no data directory was given: progress is kept in memory only");
    warned = true;
    store = PrefsStore::InMemory();
  }
  return *store;
}

}  // namespace engine
