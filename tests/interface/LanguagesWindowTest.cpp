/*
 * Draws the interface templates in a real window in each language the game offers and checks that
 * the labels have all their glyphs and fit their boxes. One test opens each template found in the
 * asset folders with its hidden parts shown and also checks that letters stay on the screen. The
 * other takes a hand-kept table of texts that code writes at run time and puts them into their
 * labels one by one. The current language is global: it has to be chosen before any text is built
 * or any template is copied, and it goes back to English after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/SkinConfig.h"
#include "game/ui/CollectTipPanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/LanguageSetting.h"
#include "game/ui/SettlementItem.h"

namespace {

const std::filesystem::path kAssets = THRONG_SOURCE_ASSETS;

// Turns the files on disk into resource paths, so ui/Prefab/Alert.json becomes "Prefab/Alert". A
// template added to either folder is tested without a change here.
std::vector<std::string> ShippedTemplates() {
  std::vector<std::string> paths;
  for (const auto& [folder, prefix] : {std::pair{"ui/Prefab", "Prefab/"}, std::pair{"ui/Host", "Host/"}}) {
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / folder)) {
      if (entry.path().extension() == ".json") paths.push_back(prefix + entry.path().stem().string());
    }
  }
  // A directory is listed in no fixed order; sorting keeps the order of the checks and their
  // failures the same on every machine.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Builds a readable path for failure messages by walking up the parents. The loop stops before the
// topmost object, whose name would be the same in every message.
std::string PathOf(const engine::SceneObject& node) {
  std::string path = node.name();
  for (const engine::Transform* t = node.transform().parent(); t && t->parent(); t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

// Where the label's letters are drawn on the screen, outlines and shadows included.
engine::Rect LettersOnScreen(engine::Text& text) {
  engine::RectTransform& rt = engine::RectOf(text.gameObject());
  const engine::Rect box = rt.rect();
  // The bounds start inside out, so the first corner replaces all four of them.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const engine::TextQuad& q : text.layout().quads) {
    for (engine::Vector2 corner :
         {engine::Vector2{q.rect.x, q.rect.y}, engine::Vector2{q.rect.xMax(), q.rect.yMax()}}) {
      // Quads are measured from the corner of the label's box, so the box's own offset is added
      // before the point is mapped to the screen.
      engine::Vector2 p = rt.localToScreen() * engine::Vector2{box.x + corner.x, box.y + corner.y};
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
  }
  // Without quads the bounds are still inside out. The empty rectangle returned then sits at 0, 0
  // and passes the screen check.
  return x1 < x0 ? engine::Rect{} : engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

// The search begins at the parent, so a mask on the node itself does not count.
bool InAScrollView(const engine::SceneObject& node) {
  for (const engine::Transform* t = node.transform().parent(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<engine::RectMask>()) return true;
  }
  return false;
}

// A label the code fills, and everything the code may write into it, in the current language.
struct Filled {
  // `templ` is a path for Resources::Load, and `node` is looked up with Find from the root of the
  // copy.
  std::string templ, node;
  std::vector<std::string> texts;
};

// Tr answers in the language in use at the time of the call, so this table has to be built again
// after each change of language. A new text that code writes into a label is checked only once it
// is added here.
std::vector<Filled> TextsTheCodeWrites() {
  using engine::Tr;
  std::vector<Filled> filled;
  std::vector<std::string> ranks, names, conditions, tips;
  for (int rank : {1, 2, 3, 4, 10}) ranks.push_back(game::SettlementItem::RankText(rank, engine::Color::white()));
  filled.push_back({"Prefab/EndPanel", "Board/Rows/Row1/Rank", ranks});
  filled.push_back({"Prefab/HomePanel", "Hide/Wheel/Time/Text", {game::HomePanel::WheelText(0)}});
  // Placeholders are filled with sample values, because the finished text is what has to fit: here
  // the English reads "4/4 left today".
  filled.push_back({"Prefab/FreecoinTips", "Card/Left", {Tr("{0}/{1} left today", {"4", "4"})}});
  filled.push_back(
      {"Prefab/Alert",
       "Item/Text",
       {Tr("Only 4 times per day."), Tr("Network error,please retry."), Tr("Purchase success"),
        Tr("Gold coins are not enough"), Tr("The purchase could not be saved"), Tr("Progress is not being saved"),
        Tr("Speed boost taken from stock"), Tr("Magnet boost taken from stock"), Tr("Props have been used"),
        Tr("Extra people taken from stock"), Tr("Shortage of gold coins"), Tr("{0} people in your next match", {"+10"}),
        Tr("A gift for your first matches: extra people!")}});
  filled.push_back({"Prefab/ConfirmPanel",
                    "Window/Message",
                    {Tr("Reset all progress?\nGold, skins, level and records will be lost.")}});
  filled.push_back({"Prefab/GivePanel", "Card/Name", {Tr("Gold"), Tr("Speed boost"), Tr("Magnet boost")}});
  filled.push_back({"Host/AdOverlay", "Card/Title", {Tr("Sample video ad"), Tr("Sample ad")}});
  filled.push_back({"Host/AdOverlay",
                    "Card/Countdown",
                    {Tr("Reward in {0}", {"15"}), Tr("Close in {0}", {"5"}), Tr("Reward earned!")}});
  filled.push_back({"Host/AdOverlay", "Card/Close/Label", {Tr("Skip (no reward)"), Tr("Close")}});
  std::vector<std::string> languages;
  // The language names do not go through Tr, so they read the same whichever language is current.
  for (const game::GameLanguage& language : game::LanguageSetting::Languages()) languages.emplace_back(language.name);
  filled.push_back({"Prefab/SettingsPanel", "Window/Language/Choice/Label", languages});
  // The folders have to be set before the skins are loaded from the archive just below.
  game::BaseArchive<>::UseFolders(std::filesystem::path(::testing::TempDir()) / "languages-data", kAssets);
  for (const game::SkinValue& skin : game::SkinConfig::LoadArchiveJson().dataMaps) {
    names.push_back(Tr(skin.img));
    conditions.push_back(Tr(skin.describe));
    // Skins without a tip text are left out, as they have nothing to show in the tip panel.
    if (!skin.tips.empty()) tips.push_back(game::CollectTipPanel::TipText(skin, skin.use - 1));
  }
  // The same names are listed for three labels because each label has its own box, and a name that
  // fits one may overflow another.
  filled.push_back({"Prefab/SkinShopPanel", "Name", names});
  filled.push_back({"Prefab/SkinShopPanel", "Grid/Viewport/Content/Item/Name", names});
  filled.push_back({"Prefab/NewSkinPanel", "Card/Name", names});
  filled.push_back({"Prefab/SkinShopPanel", "Detail/Unuse/Describe", conditions});
  filled.push_back({"Prefab/CollectTipPanel", "Tip/Text", tips});
  return filled;
}

class LanguagesInAWindow : public WindowFixture {
 protected:
  void SetUp() override {
    // A fatal failure inside a called function ends only that function. The macro makes this one
    // return too, so nothing is built when there is no window.
    ASSERT_NO_FATAL_FAILURE(WindowFixture::SetUp());
    content::RegisterGameInterfaceComponents();
    content::RegisterInterfaceTemplates();
    content::RegisterAdOverlay();
    engine::Translation::UseFolder(THRONG_LOCALE_DIR, "throng");
    root = &content::BuildInterfaceRoot();
  }
  void TearDown() override {
    // The chosen language would otherwise carry over into the next test run by the same program.
    engine::Translation::Use("en");
    WindowFixture::TearDown();
  }
  // Every label of the copy as drawn: no character without a face, no text beyond its box.
  void ExpectEveryLabelFits(engine::SceneObject& copy, const std::string& where) {
    for (engine::Text* text : copy.GetComponentsInChildren<engine::Text>()) {
      // A disabled or empty label draws nothing, so there is nothing to measure.
      if (!text->enabled() || text->text().empty()) continue;
      const engine::TextMesh& drawn = text->layout();
      EXPECT_EQ(drawn.missingGlyphs, 0) << where << PathOf(text->gameObject()) << " \"" << text->text() << "\"";
      EXPECT_FALSE(drawn.overflows) << where << PathOf(text->gameObject()) << " \"" << text->text()
                                    << "\" does not fit its box";
      // A scroll view shows its content through its mask; everything else stays on the screen.
      if (InAScrollView(text->gameObject())) continue;
      const engine::Rect letters = LettersOnScreen(*text);
      const float w = static_cast<float>(window->drawableWidth()), h = static_cast<float>(window->drawableHeight());
      // One pixel of tolerance absorbs rounding at the edges: a letter starting at -0.5 passes,
      // one at -2 does not.
      EXPECT_TRUE(letters.x >= -1 && letters.y >= -1 && letters.xMax() <= w + 1 && letters.yMax() <= h + 1)
          << where << PathOf(text->gameObject()) << " \"" << text->text() << "\" leaves the screen";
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
      // Passing true includes inactive children. The label search in ExpectEveryLabelFits does not
      // pass it, so hidden parts have to be switched on here to be checked.
      for (engine::Transform* t : copy->GetComponentsInChildren<engine::Transform>(true))
        t->gameObject().SetActive(true);
      // The copy gets a frame to be laid out and drawn before its labels are measured.
      Frame();
      ExpectEveryLabelFits(*copy, std::string(language.code) + " " + path + ": ");
      // The copy is removed at once, so the next template is drawn without this one still on the
      // screen.
      engine::Runtime::DestroyImmediate(copy);
    }
  }
}

// The labels the code fills, with each text the code may write there, in each language.
TEST_F(LanguagesInAWindow, WhatTheCodeWritesFitsItsLabelInEveryLanguage) {
  for (const game::GameLanguage& language : game::LanguageSetting::Languages()) {
    ASSERT_TRUE(engine::Translation::Use(language.code));
    // The table is built inside the language loop, after the switch, so its texts are in the
    // language being tested.
    for (const Filled& filled : TextsTheCodeWrites()) {
      engine::SceneObject* templ = engine::Resources::Load(filled.templ);
      ASSERT_NE(templ, nullptr) << filled.templ;
      engine::SceneObject* copy = engine::Instantiate(*templ, &root->transform());
      engine::Transform* node = copy->transform().Find(filled.node);
      ASSERT_NE(node, nullptr) << filled.templ << ": " << filled.node;
      // A label is shown only if all its ancestors are active, so the whole chain up to the scene
      // root is switched on. Other hidden parts stay hidden.
      for (engine::Transform* t = node; t; t = t->parent()) t->gameObject().SetActive(true);
      auto* label = node->gameObject().GetComponent<engine::Text>();
      ASSERT_NE(label, nullptr) << filled.node;
      for (const std::string& text : filled.texts) {
        // One copy serves all the texts of an entry; the frame after each change lets the layout
        // catch up before it is read.
        label->set_text(text);
        Frame();
        const std::string where = std::string(language.code) + " " + filled.templ + ": " + filled.node;
        EXPECT_EQ(label->layout().missingGlyphs, 0) << where << " \"" << text << "\"";
        EXPECT_FALSE(label->layout().overflows) << where << " \"" << text << "\" does not fit its box";
      }
      engine::Runtime::DestroyImmediate(copy);
    }
  }
}

}  // namespace
