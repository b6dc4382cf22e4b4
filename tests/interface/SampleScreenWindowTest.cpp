#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "content/ui/InterfaceRoot.h"
#include "content/ui/InterfaceSprites.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Window.h"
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
class SampleScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WindowSettings settings;
    settings.vsync = false;
    std::string error;
    window = engine::Window::Open(settings, error);
    ASSERT_NE(window, nullptr) << error;
    pipeline = std::make_unique<engine::RenderPipeline>();
    engine::AppPaths::Set(kAssets, std::filesystem::path(::testing::TempDir()));
    content::UpdateInterfaceSprites();
    content::RegisterInterfaceTemplates();
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::SceneObject* t = engine::Resources::Load("Prefab/SampleScreen");
    ASSERT_NE(t, nullptr);
    screen = engine::Instantiate(*t);
    Frame();
  }
  void TearDown() override {
    engine::Runtime::Reset();
    pipeline.reset();
    window.reset();
  }
  void Frame() {
    window->PumpEvents();
    engine::Runtime::Step(1.0f / 30);
    pipeline->Render();
  }
  engine::SceneObject& Node(const char* path) { return screen->transform().Find(path)->gameObject(); }
  engine::Rect Rect(const char* path) { return engine::RectOf(Node(path)).screenRect(); }
  // A mouse press and release at a drawable point (SDL's window coordinates run top down).
  void Click(engine::Vector2 at) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.which = 0;
      e.button.x = static_cast<int>(at.x);
      e.button.y = window->drawableHeight() - static_cast<int>(at.y);
      SDL_PushEvent(&e);
      Frame();
    }
  }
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
    auto pixels = window->ReadPixels(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                                     static_cast<int>(r.height));
    int n = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
      engine::Color c = engine::Color::FromBytes(pixels[i], pixels[i + 1], pixels[i + 2]);
      if (std::fabs(c.r - base.r) > tolerance || std::fabs(c.g - base.g) > tolerance ||
          std::fabs(c.b - base.b) > tolerance)
        ++n;
    }
    return n;
  }
  // Pixels clearly greener than red (the check mark, the button).
  int CountGreen(engine::Rect r) {
    auto pixels = window->ReadPixels(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                                     static_cast<int>(r.height));
    int n = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) n += pixels[i + 1] > pixels[i] + 60 ? 1 : 0;
    return n;
  }
  engine::Color PixelAt(engine::Vector2 p) {
    auto px = window->ReadPixels(static_cast<int>(p.x), static_cast<int>(p.y), 1, 1);
    return engine::Color::FromBytes(px[0], px[1], px[2]);
  }

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::RenderPipeline> pipeline;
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

  std::string error;
  std::string shot = ::testing::TempDir() + "ui-sample.png";
  EXPECT_TRUE(window->SaveScreenshot(shot, error)) << error;
  EXPECT_LE(engine::CanvasSystem::stats().batches, 6) << "a typical panel is a handful of draw calls";
  RecordProperty("drawCalls", engine::CanvasSystem::stats().batches);
  RecordProperty("graphics", engine::CanvasSystem::stats().graphics);
}

}  // namespace
