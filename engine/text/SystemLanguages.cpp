#include "engine/text/SystemLanguages.h"

#include <SDL.h>

#include <cctype>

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
