#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "content/ui/AdOverlay.h"
#include "content/ui/InterfaceRoot.h"
#include "content/ui/PanelRoot.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Translation.h"
#include "engine/ui/Text.h"
#include "game/ui/LanguageSetting.h"

namespace {

const std::filesystem::path kAssets = THRONG_SOURCE_ASSETS;

std::vector<std::string> ShippedTemplates() {
  std::vector<std::string> paths;
  for (const auto& [folder, prefix] : {std::pair{"ui/Prefab", "Prefab/"}, std::pair{"ui/Host", "Host/"}}) {
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / folder)) {
      if (entry.path().extension() == ".json") paths.push_back(prefix + entry.path().stem().string());
    }
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string PathOf(const engine::SceneObject& node) {
  std::string path = node.name();
  for (const engine::Transform* t = node.transform().parent(); t && t->parent(); t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

class LanguagesInAWindow : public WindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(WindowFixture::SetUp());
    content::RegisterGameInterfaceComponents();
    content::RegisterInterfaceTemplates();
    content::RegisterAdOverlay();
    engine::Translation::UseFolder(THRONG_LOCALE_DIR, "throng");
    root = &content::BuildInterfaceRoot();
  }
  void TearDown() override {
    engine::Translation::Use("en");
    WindowFixture::TearDown();
  }
  // Every label of the copy as drawn: no character without a face, no text beyond its box.
  void ExpectEveryLabelFits(engine::SceneObject& copy, const std::string& where) {
    for (engine::Text* text : copy.GetComponentsInChildren<engine::Text>()) {
      if (!text->enabled() || text->text().empty()) continue;
      const engine::TextMesh& drawn = text->layout();
      EXPECT_EQ(drawn.missingGlyphs, 0) << where << PathOf(text->gameObject()) << " \"" << text->text() << "\"";
      EXPECT_FALSE(drawn.overflows) << where << PathOf(text->gameObject()) << " \"" << text->text()
                                    << "\" does not fit its box";
    }
  }
  engine::SceneObject* root = nullptr;
};

// Each template opened whole (every hidden part shown too) and drawn in each language.
TEST_F(LanguagesInAWindow, EveryPanelShowsEveryLanguageWholeInItsBoxes) {
  for (const game::GameLanguage& language : game::LanguageSetting::Languages()) {
    ASSERT_TRUE(engine::Translation::Use(language.code));
    for (const std::string& path : ShippedTemplates()) {
      engine::SceneObject* templ = engine::Resources::Load(path);
      ASSERT_NE(templ, nullptr) << path;
      engine::SceneObject* copy = engine::Instantiate(*templ, &root->transform());
      for (engine::Transform* t : copy->GetComponentsInChildren<engine::Transform>(true)) t->gameObject().SetActive(true);
      Frame();
      ExpectEveryLabelFits(*copy, std::string(language.code) + " " + path + ": ");
      engine::Runtime::DestroyImmediate(copy);
    }
  }
}

}  // namespace
