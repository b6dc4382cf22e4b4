#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "UiFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/text/Translation.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTemplates.h"
#include "support/CompiledCatalogue.h"

using engine::SceneObject;
using engine::Translation;

namespace {

class TextTranslationTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "text-translation";
    ASSERT_TRUE(CompileCatalogue(folder, "de", "game",
                                 "msgid \"PLAY\"\nmsgstr \"SPIELEN\"\n\n"
                                 "msgid \"Back\"\nmsgstr \"Zur\xC3\xBC"
                                 "ck zum Anfang\"\n\n"
                                 "msgid \"Player\"\nmsgstr \"Spieler\"\n\n"
                                 "msgid \"+10\"\nmsgstr \"never shown\"\n"));
    Translation::UseFolder(folder, "game");
    Translation::Use("en");
    engine::Resources::RegisterTemplateLoader("Prefab/Labels", [](SceneObject& r, std::string&) {
      return engine::UiTemplates::Build(kLabels, "Labels.json", r);
    });
  }
  void TearDown() override {
    Translation::Use("en");
    UiFixture::TearDown();
  }
  engine::Text& Label(SceneObject& panel, const char* name) {
    return *panel.transform().Find(name)->gameObject().GetComponent<engine::Text>();
  }

  static constexpr const char* kLabels = R"({
    "children": [
      {"name": "Play", "components": [{"type": "Text", "text": "PLAY"}]},
      {"name": "Count", "components": [{"type": "Text", "text": "+10"}]},
      {"name": "Name", "components": [{"type": "Text", "text": "Player"}]},
      {"name": "Back", "rect": {"size": [10, 60]},
       "components": [{"type": "Text", "text": "Back", "horizontalOverflow": "Overflow"},
                      {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}]}
    ]
  })";
};

// A panel built in one language and kept hidden shows the next language when it is drawn again:
// authored words change, numbers and what the code wrote stay, and sizes that follow a text follow.
TEST_F(TextTranslationTest, AuthoredWordsFollowTheLanguageAndWhatTheCodeWroteStays) {
  SceneObject* panel = engine::Instantiate(*engine::Resources::Load("Prefab/Labels"), &root->transform());
  Label(*panel, "Name").set_text("Player");  // a player's name that happens to be a word of the catalogue
  engine::CanvasSystem::Update();
  const float englishWidth = engine::RectOf(panel->transform().Find("Back")->gameObject()).rect().width;
  EXPECT_EQ(Label(*panel, "Play").text(), "PLAY");

  panel->SetActive(false);
  ASSERT_TRUE(Translation::Use("de"));
  panel->SetActive(true);
  engine::CanvasSystem::Update();
  EXPECT_EQ(Label(*panel, "Play").text(), "SPIELEN");
  EXPECT_EQ(Label(*panel, "Back").text(),
            "Zur\xC3\xBC"
            "ck zum Anfang");
  EXPECT_EQ(Label(*panel, "Count").text(), "+10") << "digits and signs are no words to translate";
  EXPECT_EQ(Label(*panel, "Name").text(), "Player") << "what the code wrote is shown as written";
  EXPECT_GT(engine::RectOf(panel->transform().Find("Back")->gameObject()).rect().width, englishWidth * 1.5f)
      << "a box sized by its text grows with the longer translation in the same frame";

  // A copy made now starts in the current language, and a text the code gives a source translates too.
  SceneObject* copy = engine::Instantiate(*panel, &root->transform());
  EXPECT_EQ(Label(*copy, "Play").text(), "SPIELEN");
  Label(*copy, "Name").set_source("Back");
  // A panel on screen changes as it is drawn next.
  ASSERT_TRUE(Translation::Use("en"));
  engine::CanvasSystem::Update();
  engine::CanvasSystem::Prepare();
  EXPECT_EQ(Label(*copy, "Play").text(), "PLAY");
  EXPECT_EQ(Label(*copy, "Name").text(), "Back");
}

}  // namespace
