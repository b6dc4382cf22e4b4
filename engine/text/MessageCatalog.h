#pragma once
// One compiled gettext catalogue (a .mo file): the translations of one language by source text.
// Read by us rather than through libintl: libintl picks catalogues by the process's locale, which
// must be generated on the machine (a German catalogue shows nothing where only an English locale
// exists) and is switched with setlocale under a running game; this is a table read once per language.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class MessageCatalog {
 public:
  // Empty, with the reason in `error`, when the file is missing or not an intact catalogue; a damaged
  // file is refused whole rather than half read, so a text is never paired with another's translation.
  static std::optional<MessageCatalog> Load(const std::filesystem::path& file, std::string& error);
  static std::optional<MessageCatalog> Parse(std::string_view bytes, std::string& error);

  // The translation of `source`, or nullptr when the catalogue has none (msgfmt leaves out entries
  // that are untranslated or marked fuzzy). A plural entry answers with its first form.
  const std::string* Find(std::string_view source) const;
  size_t size() const { return entries_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> entries_;
};

}  // namespace engine
