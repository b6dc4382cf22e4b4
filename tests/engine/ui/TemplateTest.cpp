/*
 * Checks that JSON text becomes a tree of scene objects with its components, fields and references
 * filled in, and that a mistake in the text yields an error naming its place. Most tests register
 * a loader that hands the text to UiTemplates::Build, then call Resources::Load, which runs the
 * loader and returns the template or null. Instantiate then copies a template under the fixture's
 * root, and references inside the copy must lead to the copy's own nodes. Component types defined
 * in the tests go through the same path once a reader is registered for them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTemplates.h"

using engine::SceneObject;
using engine::UiTemplates;

namespace {

class TemplateTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The templates below name this sprite, so it has to be registered before any of them is
    // built. Its 64 x 64 size is what the native-size image is expected to take.
    engine::SpriteLibrary::Register("Test/panel", MakeSprite({64, 64}, {16, 16, 16, 16}));
  }
  void TearDown() override {
    engine::SpriteLibrary::Clear();
    UiFixture::TearDown();
  }
};

// Reference paths start at the template's root, not at the node that holds them: the button on
// Play writes "Play/Face" for its own child. That child is listed after the button, so a reference
// can name a node that comes later in the text. Icon asks for a size of 10 x 10 and for
// nativeSize, to show which of the two wins.
const char* kGood = R"({
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
  "components": [{"type": "Image", "sprite": "Test/panel", "imageType": "Sliced", "color": "#FF8000"}],
  "children": [
    {"name": "Play", "rect": {"size": [300, 120], "position": [0, -200]},
     "components": [{"type": "Image", "sprite": "Test/panel"},
                    {"type": "Button", "targetGraphic": "Play/Face"}],
     "children": [{"name": "Face", "components": [{"type": "Image"}]},
                  {"name": "Icon", "rect": {"size": [10, 10]},
                   "components": [{"type": "Image", "sprite": "Test/panel", "nativeSize": true}]},
                  {"name": "Label", "active": false,
                   "components": [{"type": "Text", "text": "Play", "fontSize": 48, "alignment": "MiddleCenter"}]}]}
  ]
})";

TEST_F(TemplateTest, ATemplateBuildsItsTreeWithFieldsAndReferencesThatCopiesRemap) {
  engine::Resources::RegisterTemplateLoader(
      "Prefab/Good", [](SceneObject& r, std::string&) { return UiTemplates::Build(kGood, "Good.json", r); });
  SceneObject* t = engine::Resources::Load("Prefab/Good");
  ASSERT_NE(t, nullptr);
  auto* image = t->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->type(), engine::Image::Type::Sliced);
  // The hex pair 80 is 128, hence 128 / 255 for green.
  EXPECT_EQ(image->color(), engine::Color(1, 128 / 255.0f, 0, 1));
  engine::Transform* play = t->transform().Find("Play");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(engine::RectOf(play->gameObject()).sizeDelta(), engine::Vector2(300, 120));
  EXPECT_EQ(engine::RectOf(play->Find("Icon")->gameObject()).sizeDelta(), engine::Vector2(64, 64))
      << "a native-size image takes its sprite's size";
  EXPECT_FALSE(play->Find("Label")->gameObject().activeSelf());
  EXPECT_EQ(play->Find("Label")->gameObject().GetComponent<engine::Text>()->settings.fontSize, 48);

  SceneObject* copy = engine::Instantiate(*t, &root->transform());
  auto* button = copy->transform().Find("Play")->gameObject().GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->targetGraphic.get(),
            copy->transform().Find("Play/Face")->gameObject().GetComponent<engine::Image>())
      << "a reference inside the tree points into the copy";
}

TEST_F(TemplateTest, ABadFileIsLoggedWithItsPlaceAndGivesNoTemplate) {
  // The logged text is matched as a substring. Its usual form is file, node path, component and
  // field, then the problem, with "(root)" standing for the top node; a text that does not parse
  // has no node to name.
  struct Case {
    const char* what;
    const char* text;
    const char* logged;
  } cases[] = {
      {"not JSON", R"({"children": [)", "Bad.json: not JSON"},
      {"unknown component", R"({"children": [{"name": "A", "components": [{"type": "Gizmo"}]}]})",
       "Bad.json: A: Gizmo.type: no component type 'Gizmo'"},
      {"wrong field type",
       R"({"children": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Text", "fontSize": "big"}]}]}]})",
       "Bad.json: A/B: Text.fontSize: expected a number"},
      {"misspelt field", R"({"components": [{"type": "Image", "colour": "#FFFFFF"}]})",
       "Bad.json: (root): Image.colour: no such component field"},
      {"missing sprite", R"({"components": [{"type": "Image", "sprite": "Test/none"}]})",
       "Bad.json: (root): Image.sprite: no sprite 'Test/none'"},
      {"bad choice", R"({"components": [{"type": "Image", "imageType": "Tiled"}]})",
       "Bad.json: (root): Image.imageType: 'Tiled' is not one of the choices"},
      {"dangling reference", R"({"components": [{"type": "Image"}, {"type": "Button", "targetGraphic": "Nope"}]})",
       "Bad.json: (root): Button.targetGraphic: no node 'Nope' in the template"},
      {"reference to a node without the component",
       R"({"children": [{"name": "Empty"}], "components": [{"type": "Button", "targetGraphic": "Empty"}]})",
       "Bad.json: (root): Button.targetGraphic: node 'Empty' lacks the component"},
      {"bad rect", R"({"rect": {"anchorMin": [0]}})", "Bad.json: (root): rect.anchorMin: expected [x, y]"},
      {"child without a name", R"({"children": [{"components": []}]})", "Bad.json: (root): a child without a \"name\""},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps an earlier case's error from satisfying this one.
    engine::LogCapture log;
    std::string text = c.text;
    // The same name is registered again for each case, so the test relies on Load running the
    // latest loader. This loader passes the problem string on to Build, which lets the test check
    // the caller's message as well as the log.
    engine::Resources::RegisterTemplateLoader("Prefab/Bad", [text](SceneObject& r, std::string& problem) {
      return UiTemplates::Build(text, "Bad.json", r, &problem);
    });
    std::string problem;
    EXPECT_EQ(engine::Resources::Load("Prefab/Bad", &problem), nullptr) << c.what;
    EXPECT_NE(problem.find(c.logged), std::string::npos) << c.what << ": the load says " << problem;
    bool found = false;
    for (const engine::LogLine& line : log.lines()) {
      if (line.level == engine::LogLevel::Error && line.text.find(c.logged) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << c.what << ": expected a line with \"" << c.logged << "\""
                       << (log.lines().empty() ? std::string(" (nothing logged)") : "; got: " + log.lines()[0].text);
  }
}

TEST_F(TemplateTest, GameComponentsDescribeThemselvesTheSameWay) {
  struct Score : engine::Component {
    THRONG_COMPONENT(Score)
   public:
    int points = 0;
    engine::Handle<engine::Text> label;
  };
  // The reader adds the component itself, then binds its fields by name. Points starts at 0, so
  // the 7 checked below must come from the text, and label is given as a node path and ends up as
  // a handle to that node's Text.
  UiTemplates::RegisterComponent("Score", [](SceneObject& o, engine::TemplateFields& f) {
    auto* s = o.AddComponent<Score>();
    f.Read("points", s->points);
    f.Reference("label", s->label);
  });
  const char* text = R"({"components": [{"type": "Score", "points": 7, "label": "Value"}],
                         "children": [{"name": "Value", "components": [{"type": "Text", "text": "7"}]}]})";
  engine::Resources::RegisterTemplateLoader(
      "Prefab/Score", [text](SceneObject& r, std::string&) { return UiTemplates::Build(text, "Score.json", r); });
  SceneObject* t = engine::Resources::Load("Prefab/Score");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetComponent<Score>()->points, 7);
  EXPECT_EQ(t->GetComponent<Score>()->label->text(), "7");
}

TEST_F(TemplateTest, AListOfReferencesBindsInOrderAndCopiesPointAtTheirOwnNodes) {
  struct Board : engine::Component {
    THRONG_COMPONENT(Board)
   public:
    std::vector<engine::Handle<engine::Text>> rows;
  };
  UiTemplates::RegisterComponent("Board", [](SceneObject& o, engine::TemplateFields& f) {
    f.ReferenceList("rows", o.AddComponent<Board>()->rows);
  });
  // The rows value is pasted in unquoted, so a case can pass something that is not a list at all.
  auto build = [](const char* rows) {
    return std::string(R"({"components": [{"type": "Board", "rows": )") + rows + R"(}],
      "children": [{"name": "A", "components": [{"type": "Text", "text": "a"}]},
                   {"name": "B", "components": [{"type": "Text", "text": "b"}]}]})";
  };
  // Naming B twice shows that repeats are kept and that the order is the list's, not that of the
  // children.
  std::string good = build(R"(["B", "A", "B"])");
  engine::Resources::RegisterTemplateLoader(
      "Prefab/Board", [good](SceneObject& r, std::string&) { return UiTemplates::Build(good, "Board.json", r); });
  SceneObject* t = engine::Resources::Load("Prefab/Board");
  ASSERT_NE(t, nullptr);
  SceneObject* copy = engine::Instantiate(*t, &root->transform());
  const auto& rows = copy->GetComponent<Board>()->rows;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->text(), "b");
  EXPECT_EQ(rows[1]->text(), "a");
  // Compares object addresses, because the template's own B has the text "b" too and a text check
  // could not tell the two apart.
  EXPECT_EQ(&rows[2]->gameObject(), &copy->transform().Find("B")->gameObject());

  struct Case {
    const char* rows;
    const char* logged;
  };
  // The cases are a bare string, a list with a number in it, and a path to no node. The last
  // message carries the index of the failing entry, [1] for "C". Each must log exactly one line.
  for (const Case& c :
       {Case{R"("A")", "Board.rows: expected a list of node paths"},
        Case{R"(["A", 3])", "Board.rows: expected a list of node paths"}, Case{R"(["A", "C"])", "Board.rows[1]"}}) {
    engine::LogCapture log;
    SceneObject* bad = SceneObject::Create("bad");
    EXPECT_FALSE(UiTemplates::Build(build(c.rows), "Board.json", *bad)) << c.rows;
    ASSERT_EQ(log.lines().size(), 1u) << c.rows;
    EXPECT_NE(log.lines()[0].text.find(c.logged), std::string::npos) << log.lines()[0].text;
  }
}

TEST_F(TemplateTest, FilesInAFolderBecomeTemplatesAtTheirPaths) {
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "throng-ui-templates";
  std::filesystem::create_directories(dir / "Sub");
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the folder is read.
  std::ofstream(dir / "Sub" / "Panel.json") << kGood;
  // The search goes into subfolders and counts files, not folders. The name is the prefix plus the
  // relative path without its extension: Sub/Panel.json becomes Prefab/Sub/Panel. A leftover JSON
  // file in this folder would raise the count.
  EXPECT_EQ(UiTemplates::RegisterFolder(dir, "Prefab/"), 1);
  EXPECT_NE(engine::Resources::Load("Prefab/Sub/Panel"), nullptr);
  std::filesystem::remove_all(dir);
}

}  // namespace
