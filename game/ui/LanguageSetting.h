#pragma once
// The language the player reads the game in: the system's own until the player picks one in the
// settings, which is then kept in the player record and applied to every text at once.

#include <span>
#include <string>
#include <string_view>

namespace game {

struct GameLanguage {
  std::string_view code;  // the catalogue's name: "en", "de", "zh_CN"
  std::string_view name;  // as its readers write it, so a player lost in a strange language finds their own
};

class LanguageSetting {
 public:
  // A string; missing (or naming no language the game has) means following the system's languages.
  static constexpr std::string_view key_setting_language = "key_setting_language";

  // English first: the language of the source texts, and the one used when nothing else matches.
  static std::span<const GameLanguage> Languages();
  // The language the game shows now.
  static const GameLanguage& Current();
  // Stores the player's choice and shows every text in it.
  static void Set(std::string_view code);
  // The one after the last chosen, wrapping round: what the settings' language button moves to.
  static const GameLanguage& Next();
  // Shows the stored choice, else the best match for the system's languages; at start-up and after
  // the record has been wiped.
  static void Apply();
};

}  // namespace game
