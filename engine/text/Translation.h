#pragma once
// The language the player reads: the catalogue of the chosen language and a generation that goes
// up with every change, so texts shown from a source string translate themselves again.

#include <cstdint>
#include <filesystem>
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

}  // namespace engine
