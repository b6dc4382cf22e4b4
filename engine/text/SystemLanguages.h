#pragma once
// The languages the player's system asks for, and the choice among the languages the game has.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Most wanted first, as the system names them ("de", "zh_CN.UTF-8", "C"): from the locale
// variables (LANGUAGE, then the first of LC_ALL, LC_MESSAGES, LANG), then the desktop's settings through SDL.
std::vector<std::string> SystemLanguages();

// The first of `wanted` that `available` has: the same language and country, else the same language
// in another country ("de_AT" takes "de", "zh" takes "zh_CN"); `fallback` when none matches.
std::string ChooseLanguage(const std::vector<std::string>& wanted, const std::vector<std::string>& available,
                           std::string_view fallback);

}  // namespace engine
