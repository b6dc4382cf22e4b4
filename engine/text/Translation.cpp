/*
 * Keeps one process-wide language state: where catalogues lie, which one is loaded, and a counter
 * of changes. UseFolder must come before a Use that needs a catalogue, because Use builds the path
 * from the stored folder and domain. Translate looks texts up in the loaded catalogue and falls
 * back to the source text, and Tr fills numbered marks in what Translate returns.
 */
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
  // Empty while the source language is shown; Translate then returns its argument untouched.
  std::optional<MessageCatalog> catalog;
  uint64_t generation = 0;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

// Only stores the location: the loaded catalogue and the generation stay as they are until the
// next Use.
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
  // A failed load moves an empty optional in here, dropping the previous language's catalogue too,
  // so the generation below goes up on failure as well.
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

std::string Tr(std::string_view source, std::initializer_list<std::string_view> args) {
  std::string_view pattern = Translation::Translate(source);
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    // A mark is one digit in braces: what a translator types; anything else is shown as it stands.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
        pattern[i + 1] <= '9' && static_cast<size_t>(pattern[i + 1] - '0') < args.size()) {
      out.append(args.begin()[pattern[i + 1] - '0']);
      // With the loop's own ++i this skips all three characters of the mark. The argument went
      // straight to the output, so braces inside it are not expanded.
      i += 2;
      continue;
    }
    out.push_back(pattern[i]);
  }
  return out;
}

}  // namespace engine
