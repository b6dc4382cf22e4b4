/*
 * Picks the catalogue the game's texts come from out of a fixed table and keeps the player's pick
 * in the preferences. Apply starts from the stored code or the system's languages, Set from the
 * caller's code; both note it in LastChosen before handing it to Translation, with the table's
 * first entry as the fallback. Next only reads that note, so a caller passes its result to Set to
 * make the move.
 */
#include "game/ui/LanguageSetting.h"

#include <array>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/SystemLanguages.h"
#include "engine/text/Translation.h"

namespace game {

namespace {

// The order is the one Next steps through, and the first entry doubles as the fallback for Set,
// Apply, Current and the system match.
constexpr std::array<GameLanguage, 3> kLanguages{{
    {"en", "English"},
    {"de", "Deutsch"},
    {"zh_CN", "简体中文"},
}};

// What was last asked for: when its catalogue fails the game shows English, and the button must
// still move on past it rather than back to it.
std::string& LastChosen() {
  static std::string code;
  return code;
}

const GameLanguage* Find(std::string_view code) {
  for (const GameLanguage& language : kLanguages) {
    if (language.code == code) return &language;
  }
  return nullptr;
}

std::string Chosen() {
  std::string stored = engine::Prefs::GetString(LanguageSetting::key_setting_language, "");
  if (Find(stored)) return stored;
  if (!stored.empty()) {
    engine::Log::Warning("ui", "the stored language \"" + stored + "\" is not one the game has; following the system");
  }
  std::vector<std::string> available;
  for (const GameLanguage& language : kLanguages) available.emplace_back(language.code);
  return engine::ChooseLanguage(engine::SystemLanguages(), available, kLanguages[0].code);
}

}  // namespace

std::span<const GameLanguage> LanguageSetting::Languages() { return kLanguages; }

const GameLanguage& LanguageSetting::Current() {
  const GameLanguage* current = Find(engine::Translation::Language());
  return current ? *current : kLanguages[0];
}

void LanguageSetting::Set(std::string_view code) {
  // Checked before anything is written, so an unknown code leaves the preference and LastChosen
  // untouched.
  if (!Find(code)) {
    engine::Log::Error("ui", "no language \"" + std::string(code) + "\"; the language stays as it is");
    return;
  }
  engine::Prefs::SetString(key_setting_language, code);
  LastChosen() = code;
  engine::Translation::Use(code, kLanguages[0].code);
}

const GameLanguage& LanguageSetting::Next() {
  const GameLanguage* chosen = Find(LastChosen());
  const GameLanguage& current = chosen ? *chosen : Current();
  // The subtraction gives an index only because Find and Current both return entries of kLanguages
  // itself, not copies. From zh_CN, index 2, (2 + 1) % 3 wraps to 0, English.
  size_t index = static_cast<size_t>(&current - kLanguages.data());
  return kLanguages[(index + 1) % kLanguages.size()];
}

void LanguageSetting::Apply() {
  LastChosen() = Chosen();
  engine::Translation::Use(LastChosen(), kLanguages[0].code);
}

}  // namespace game
