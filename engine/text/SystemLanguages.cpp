#include "engine/text/SystemLanguages.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

// "zh-cn", "zh_CN.UTF-8" and "zh_CN@euro" all name one language and country.
std::string Normalised(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == '.' || c == '@') break;
    if (c == '-') c = '_';
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

std::string_view LanguagePart(std::string_view name) { return name.substr(0, name.find('_')); }

}  // namespace

std::vector<std::string> SystemLanguages() {
  std::vector<std::string> languages;
  // GNU's list of languages comes first, then the locale by POSIX precedence. SDL reads LANGUAGE
  // and LANG only, so the variables are read here; SDL answers for the systems that keep the choice
  // elsewhere. A locale of "C" is a choice too (no translation), not a reason to look further.
  if (const char* list = std::getenv("LANGUAGE")) {
    std::string_view rest(list);
    while (!rest.empty()) {
      size_t colon = rest.find(':');
      if (colon != 0) languages.emplace_back(rest.substr(0, colon));
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      languages.emplace_back(value);
      break;
    }
  }
  if (!languages.empty()) return languages;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return languages;
  for (const SDL_Locale* l = locales; l->language; ++l) {
    std::string name = l->language;
    if (l->country) name.append("_").append(l->country);
    languages.push_back(std::move(name));
  }
  SDL_free(locales);
  return languages;
}

std::string ChooseLanguage(const std::vector<std::string>& wanted, const std::vector<std::string>& available,
                           std::string_view fallback) {
  for (const std::string& w : wanted) {
    std::string want = Normalised(w);
    if (want.empty()) continue;
    for (const std::string& a : available) {
      if (Normalised(a) == want) return a;
    }
    for (const std::string& a : available) {
      if (LanguagePart(Normalised(a)) == LanguagePart(want)) return a;
    }
  }
  return std::string(fallback);
}

}  // namespace engine
