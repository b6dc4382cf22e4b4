#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "content/ui/AdOverlay.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/text/MessageCatalog.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTemplates.h"
#include "game/data/SkinConfig.h"
#include "game/ui/GamePanel.h"
#include "game/ui/LanguageSetting.h"

namespace {

const std::filesystem::path kAssets = THRONG_SOURCE_ASSETS;
const std::filesystem::path kSource = kAssets.parent_path();

// Every text a player can read, by its source: the words of the interface templates (as the
// template reader takes them), the code's marked texts, and the skin table's names and conditions.
std::set<std::string> SourceTexts() {
  std::set<std::string> texts;
  content::RegisterAdOverlay();
  for (const char* folder : {"ui/Prefab", "ui/Host"}) {
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / folder)) {
      if (entry.path().extension() != ".json") continue;
      engine::SceneObject* root = engine::SceneObject::Create("Template");
      std::string problem;
      EXPECT_TRUE(engine::UiTemplates::BuildFile(entry.path(), *root, &problem)) << entry.path() << ": " << problem;
      for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(true)) {
        if (!text->source().empty()) texts.insert(text->source());
      }
      // The first matches' gift is announced in a toast whose words the template holds.
      if (auto* hud = root->GetComponent<game::GamePanel>()) texts.insert(hud->giveIteminfo);
      engine::Runtime::DestroyImmediate(root);
    }
  }
  // Tr("...") and TrNoop("...") in the code: the marks a translator's tools look for too.
  const std::regex marked(R"re(\bTr(?:Noop)?\("((?:[^"\\]|\\.)*)")re");
  for (const char* folder : {"game", "content", "app"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource / folder)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::stringstream code;
      code << std::ifstream(entry.path()).rdbuf();
      const std::string text = code.str();
      for (std::sregex_iterator m(text.begin(), text.end(), marked), end; m != end; ++m) {
        // The code's escapes, as the compiler reads them.
        std::string literal = (*m)[1].str(), unescaped;
        for (size_t i = 0; i < literal.size(); ++i) {
          if (literal[i] == '\\' && i + 1 < literal.size()) {
            char c = literal[++i];
            unescaped.push_back(c == 'n' ? '\n' : c);
          } else {
            unescaped.push_back(literal[i]);
          }
        }
        texts.insert(unescaped);
      }
    }
  }
  game::BaseArchive<>::UseFolders(std::filesystem::path(::testing::TempDir()) / "coverage-data", kAssets);
  for (const game::SkinValue& skin : game::SkinConfig::LoadArchiveJson().dataMaps) {
    for (const std::string* text : {&skin.img, &skin.describe, &skin.tips}) {
      if (!text->empty()) texts.insert(*text);
    }
  }
  return texts;
}

// The entry a translator adds to the catalogue's source, ready to fill in.
std::string PoEntry(const std::string& source) {
  std::string escaped;
  for (char c : source) {
    if (c == '"' || c == '\\') escaped.push_back('\\');
    if (c == '\n') {
      escaped += "\\n";
      continue;
    }
    escaped.push_back(c);
  }
  return "msgid \"" + escaped + "\"\nmsgstr \"\"";
}

// The {0} marks and rich-text tags of a text, in order: a translation must keep them all.
std::vector<std::string> Marks(const std::string& text) {
  static const std::regex mark(R"(\{[0-9]\}|<[^<>]*>)");
  std::vector<std::string> marks;
  for (std::sregex_iterator m(text.begin(), text.end(), mark), end; m != end; ++m) marks.push_back(m->str());
  return marks;
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

using TranslationCoverage = InterfaceFixture;

// The build's test of the catalogues: a source text without a translation in any language fails
// here. (A game running on a catalogue that lacks one shows that text in English.)
TEST_F(TranslationCoverage, EveryLanguageTranslatesEveryTextAPlayerReads) {
  const std::set<std::string> texts = SourceTexts();
  ASSERT_GT(texts.size(), 100u) << "the texts were not found where they are kept";
  for (const game::GameLanguage& language : game::LanguageSetting::Languages()) {
    if (language.code == game::LanguageSetting::Languages()[0].code) continue;
    const std::filesystem::path file =
        std::filesystem::path(THRONG_LOCALE_DIR) / std::string(language.code) / "LC_MESSAGES/throng.mo";
    std::string error;
    auto catalog = engine::MessageCatalog::Load(file, error);
    ASSERT_TRUE(catalog) << error;
    for (const std::string& source : texts) {
      const std::string* translated = catalog->Find(source);
      if (!translated) {
        ADD_FAILURE() << "po/" << language.code << ".po has no translation of\n" << PoEntry(source);
        continue;
      }
      // Rank labels may drop an ordinal's tag order only if they keep the same tags and marks.
      EXPECT_EQ(Sorted(Marks(*translated)), Sorted(Marks(source)))
          << language.code << ": the translation of \"" << source << "\" loses or adds a mark or tag";
    }
  }
}

// Each catalogue the build compiles is a language the settings offer, and the other way round.
TEST(TranslationCatalogues, AreTheLanguagesOnOffer) {
  std::set<std::string> compiled, offered;
  for (const auto& entry : std::filesystem::directory_iterator(kSource / "po")) {
    if (entry.path().extension() == ".po") compiled.insert(entry.path().stem().string());
  }
  for (const game::GameLanguage& language : game::LanguageSetting::Languages()) offered.emplace(language.code);
  offered.erase(std::string(game::LanguageSetting::Languages()[0].code));
  EXPECT_EQ(compiled, offered);
}

}  // namespace
