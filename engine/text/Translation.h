#pragma once
// The language the player reads: the catalogue of the chosen language and a generation that goes
// up with every change, so texts shown from a source string translate themselves again.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Translation {
 public:
  // Catalogues are read from `<folder>/<language>/LC_MESSAGES/<domain>.mo`, gettext's own layout.
  static void UseFolder(std::filesystem::path folder, std::string domain);
  // Shows every text in `language` ("de", "zh_CN"). The source language needs no catalogue; any
  // other whose catalogue is missing or damaged is logged and the texts stay in the source language.
  static bool Use(std::string_view language, std::string_view sourceLanguage = "en");
  static const std::string& Language();
  // The current language's text for `source`, or `source` itself where the catalogue has none.
  static std::string_view Translate(std::string_view source);
  static uint64_t Generation();
};

// A text the player reads, in the current language; the source text is what the catalogues are keyed by.
inline std::string Tr(std::string_view source) { return std::string(Translation::Translate(source)); }
// The same with the numbers and names it shows: {0}, {1}... in the translation are replaced by
// `args`, in whatever order the language puts them. A mark with no argument is left as written.
std::string Tr(std::string_view source, std::initializer_list<std::string_view> args);
// Marks a source text kept in a table and translated where it is shown, so it is found with the others.
constexpr const char* TrNoop(const char* source) { return source; }

}  // namespace engine
