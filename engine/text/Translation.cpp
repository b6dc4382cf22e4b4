#include "engine/text/Translation.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/text/MessageCatalog.h"

namespace engine {

namespace {

struct State {
  std::filesystem::path folder;
  std::string domain;
  std::string language = "en";
  std::optional<MessageCatalog> catalog;
  uint64_t generation = 0;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

void Translation::UseFolder(std::filesystem::path folder, std::string domain) {
  State& s = Current();
  s.folder = std::move(folder);
  s.domain = std::move(domain);
}

bool Translation::Use(std::string_view language, std::string_view sourceLanguage) {
  State& s = Current();
  std::optional<MessageCatalog> catalog;
  bool ok = true;
  if (language != sourceLanguage) {
    std::string error;
    catalog = MessageCatalog::Load(s.folder / std::string(language) / "LC_MESSAGES" / (s.domain + ".mo"), error);
    if (!catalog) {
      Log::Error("ui", "no texts for the language " + std::string(language) + " (" + error + "); showing " +
                           std::string(sourceLanguage));
      ok = false;
    }
  }
  s.language = ok ? std::string(language) : std::string(sourceLanguage);
  s.catalog = std::move(catalog);
  ++s.generation;
  return ok;
}

const std::string& Translation::Language() { return Current().language; }

std::string_view Translation::Translate(std::string_view source) {
  const State& s = Current();
  if (!s.catalog) return source;
  const std::string* translated = s.catalog->Find(source);
  return translated ? std::string_view(*translated) : source;
}

uint64_t Translation::Generation() { return Current().generation; }

}  // namespace engine
