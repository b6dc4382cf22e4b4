#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "WindowFixture.h"
#include "content/ui/InterfaceRoot.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTemplates.h"

namespace {

const std::filesystem::path kAssets = THRONG_SOURCE_ASSETS;

// The sample screen in a 540 x 960 window, driven through SDL's own event queue.
class SampleScreen : public WindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(WindowFixture::SetUp());
    content::RegisterInterfaceTemplates();
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::SceneObject* t = engine::Resources::Load("Prefab/SampleScreen");
    ASSERT_NE(t, nullptr);
    screen = engine::Instantiate(*t);
    Frame();
  }
  engine::SceneObject& Node(const char* path) { return screen->transform().Find(path)->gameObject(); }
  engine::Rect Rect(const char* path) { return ScreenRect(Node(path)); }
  void TypeText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
    Frame();
  }
  void PressKey(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.sym = key;
      SDL_PushEvent(&e);
    }
    Frame();
  }
  // Pixels in the rectangle that differ from `base` by more than `tolerance` in some channel.
  int CountDiffering(engine::Rect r, engine::Color base, float tolerance = 0.2f) {
    return Count(r, [&](const uint8_t* p) {
      engine::Color c = engine::Color::FromBytes(p[0], p[1], p[2]);
      return std::fabs(c.r - base.r) > tolerance || std::fabs(c.g - base.g) > tolerance ||
             std::fabs(c.b - base.b) > tolerance;
    });
  }
  // Pixels clearly greener than red (the check mark, the button).
  int CountGreen(engine::Rect r) {
    return Count(r, [](const uint8_t* p) { return p[1] > p[0] + 60; });
  }

  engine::SceneObject* screen = nullptr;
};

TEST_F(SampleScreen, DrawsWhereTheLayoutPutsThingsAndTakesClicksAndTyping) {
  // The panel's own colour, from a spot with nothing on it (below the paragraph's box, left of the button).
  engine::Rect panel = Rect("Panel");
  engine::Rect play = Rect("Panel/Play");
  engine::Color cream = PixelAt({panel.x + 40, play.center().y});

  // Every icon is drawn inside the box the row's layout gave it, and nothing spills between them.
  const char* icons[] = {"Panel/Icons/Coin", "Panel/Icons/Gem", "Panel/Icons/Heart", "Panel/Icons/Trophy"};
  for (const char* icon : icons) {
    engine::Rect r = Rect(icon);
    EXPECT_GT(CountDiffering(r, cream), static_cast<int>(r.width * r.height * 0.2f)) << icon;
  }
  engine::Rect a = Rect(icons[0]), b = Rect(icons[1]);
  EXPECT_NEAR(b.x - a.xMax(), 32 * 0.75f, 0.5f) << "the row's spacing, at the canvas's scale";
  EXPECT_EQ(CountDiffering({a.xMax() + 2, a.y + 2, b.x - a.xMax() - 4, a.height - 4}, cream), 0);

  // The paragraph wraps inside its box: ink in its upper part on several lines, none beside it.
  engine::Rect para = Rect("Panel/Paragraph");
  const engine::TextMesh& laid = Node("Panel/Paragraph").GetComponent<engine::Text>()->layout();
  EXPECT_GE(laid.lineCount, 3);
  EXPECT_GT(CountDiffering(para, cream), 500);
  EXPECT_EQ(CountDiffering({panel.x + 4, para.y, para.x - panel.x - 8, para.height}, cream), 0);
  // The button's label, white on green.
  engine::Rect label = Rect("Panel/Play/Label");
  EXPECT_GT(CountDiffering(label, engine::Color::FromBytes(0x3c, 0xb0, 0x5a), 0.35f), 100);

  // A click on the button, through SDL's queue.
  int clicks = 0;
  Node("Panel/Play").GetComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
  Click(play.center());
  EXPECT_EQ(clicks, 1);

  // The toggle starts on with its check mark showing; a click turns both off, another back on.
  auto* toggle = Node("Panel/Sound").GetComponent<engine::Toggle>();
  engine::Rect box = Rect("Panel/Sound/Box");
  int checked = CountGreen(box);
  EXPECT_GT(checked, 200);
  EXPECT_TRUE(toggle->isOn());
  Click(box.center());
  EXPECT_FALSE(toggle->isOn());
  EXPECT_LT(CountGreen(box), checked / 10) << "the check mark is gone";
  Click(box.center());
  EXPECT_TRUE(toggle->isOn());
  EXPECT_NEAR(Node("Panel/Volume").GetComponent<engine::Slider>()->value(), 0.65f, 1e-4f);

  // Typing into the field: focus by a click, text events, a backspace.
  auto* field = Node("Panel/Name").GetComponent<engine::InputField>();
  engine::Rect name = Rect("Panel/Name/Text");
  Click(Rect("Panel/Name").center());
  ASSERT_TRUE(field->isFocused());
  TypeText("Ada");
  TypeText("m!");
  PressKey(SDLK_BACKSPACE);
  EXPECT_EQ(field->text(), "Adam");
  Frame();
  EXPECT_GT(CountDiffering({name.x, name.y, name.width * 0.5f, name.height},
                           PixelAt({name.xMax() - 4, name.center().y}), 0.3f),
            80)
      << "the typed name is drawn at the start of the field";

  Save("ui-sample.png");
  EXPECT_LE(engine::CanvasSystem::stats().batches, 6) << "a typical panel is a handful of draw calls";
  RecordProperty("drawCalls", engine::CanvasSystem::stats().batches);
  RecordProperty("graphics", engine::CanvasSystem::stats().graphics);
}

}  // namespace
