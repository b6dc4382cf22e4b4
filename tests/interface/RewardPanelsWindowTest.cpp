/*
 * Opens the wheel, the calendar and the other pop-ups through the panel manager and checks them by
 * clicking, by reading pixels back and by comparing rectangles with the screen. SetUp builds only
 * the interface root and a plain camera, not the game scene, so each test opens the panels it
 * needs. Click sends mouse events through SDL's queue, and Frame delivers them, steps the game and
 * draws. Time comes from two sources: Frame drives animations, while the manual clock decides when
 * a reward is due.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <memory>
#include <string>

#include "content/ui/InterfaceRoot.h"
#include "content/ui/InterfaceSprites.h"
#include "content/ui/PanelRoot.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/ScratchDirectory.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerData.h"
#include "game/data/SkinValue.h"
#include "game/ui/AwardTip.h"
#include "game/ui/CheckPanel.h"
#include "game/ui/TablePanel.h"
#include "game/ui/UIPanelManager.h"

namespace {

using game::PanelName;

// The wheel and the calendar as the player sees them, in a window.
class RewardPanelsInAWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The preferences live in the fixture's own scratch directory, so what these tests record
    // stays out of the player's own.
    engine::Prefs::Open(dir.path());
    previousClock = engine::Clock::Set(clock);
    engine::WindowSettings settings;
    settings.vsync = false;
    std::string error;
    window = engine::Window::Open(settings, error);
    ASSERT_NE(window, nullptr) << error;
    pipeline = std::make_unique<engine::RenderPipeline>();
    engine::AppPaths::Set(THRONG_SOURCE_ASSETS, std::filesystem::path(::testing::TempDir()));
    content::UpdateInterfaceSprites();
    content::RegisterGameInterfaceComponents();
    content::RegisterInterfaceTemplates();
    // Stands for the city behind the pop-ups.
    auto* backdrop = engine::SceneObject::Create("Backdrop")->AddComponent<engine::Camera>();
    backdrop->clearFlags = engine::CameraClearFlags::SolidColor;
    // With no layer bit set the camera draws no objects and leaves just its clear colour behind
    // the panels.
    backdrop->cullingMask = 0;
    panels = content::BuildPanelContainer(content::BuildInterfaceRoot()).GetComponent<game::UIPanelManager>();
    // The singleton outlives a test, so award times set by an earlier one are dropped before the
    // next begins.
    game::AwardTip::ResetForTests();
    Frame();
  }
  void TearDown() override {
    // Running tweens are dropped before the objects they may still be moving are destroyed by the
    // reset.
    engine::TweenManager::Clear();
    engine::Runtime::Reset();
    pipeline.reset();
    window.reset();
    engine::Prefs::Close();
    engine::Clock::Set(previousClock);
  }
  void Frame() {
    window->PumpEvents();
    engine::Runtime::Step(1.0f / 30);
    pipeline->Render();
  }
  // Rounds up to whole frames: Run(0.5f) is about 15 of them, and rounding in the float sum can
  // shift that by one.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30) Frame();
  }
  // A mouse press and release at the rectangle's centre (SDL's window coordinates run top down).
  void Click(engine::Rect r) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(r.center().x);
      // Turns the rectangle's upward y into SDL's downward one: in a window 960 high, a centre at
      // 700 is clicked at 260.
      e.button.y = window->drawableHeight() - static_cast<int>(r.center().y);
      SDL_PushEvent(&e);
      // Press and release each get a frame of their own, so the interface sees the button go down
      // in one step and up in a later one.
      Frame();
    }
  }
  engine::Rect ScreenRect(engine::SceneObject& node) { return engine::RectOf(node).screenRect(); }
  // The share of the rectangle's pixels with a strong colour (one channel far from the others).
  float ColourfulShare(engine::Rect r) {
    auto pixels = window->ReadPixels(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                                     static_cast<int>(r.height));
    int colourful = 0, total = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4, ++total) {
      int hi = std::max({pixels[i], pixels[i + 1], pixels[i + 2]});
      int lo = std::min({pixels[i], pixels[i + 1], pixels[i + 2]});
      // Greys and white have equal channels and score nothing. A pixel of 200, 120, 100 has a
      // spread of 100 and counts, while a spread of exactly 90 does not.
      colourful += hi - lo > 90 ? 1 : 0;
    }
    return total ? static_cast<float>(colourful) / static_cast<float>(total) : 0;
  }
  // How far green leads the other channels on average over the rectangle (0..255).
  float GreenLead(engine::Rect r) {
    auto pixels = window->ReadPixels(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                                     static_cast<int>(r.height));
    double lead = 0;
    int total = 0;
    // Each pixel adds its green minus the mean of red and blue: 100, 180, 80 adds 90. A pixel
    // short of green subtracts, as 200, 100, 100 adds -50, so the average can fall below zero.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4, ++total)
      lead += pixels[i + 1] - (pixels[i] + pixels[i + 2]) / 2.0;
    return total ? static_cast<float>(lead / total) : 0;
  }
  void Save(const std::string& name) {
    std::string error;
    EXPECT_TRUE(window->SaveScreenshot(::testing::TempDir() + name, error)) << error;
  }

  // As a member it still exists during TearDown, so the preferences are closed before their
  // directory object goes.
  ScratchDirectory dir;
  // Kept under its concrete type so that a test can advance it, while the engine holds the same
  // object. Every test gets a new fixture, and so starts from the same moment.
  std::shared_ptr<engine::ManualWallClock> clock =
      std::make_shared<engine::ManualWallClock>(engine::LocalDateTime{2026, 3, 14, 21, 30, 0, 0});
  std::shared_ptr<engine::WallClock> previousClock;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::RenderPipeline> pipeline;
  game::UIPanelManager* panels = nullptr;
};

TEST_F(RewardPanelsInAWindow, TheWheelShowsColourfulSectorsAndTurnsToThePrize) {
  // One award time of 60 seconds, passed by moving the clock on 61, makes the free spin due
  // without running any frames.
  game::AwardTip::Instance().times = {60};
  clock->AdvanceSeconds(61);
  panels->OpenPanel(PanelName::TablePanel, {});
  Frame();
  auto* wheel = static_cast<game::TablePanel*>(panels->GetPanel(PanelName::TablePanel));
  ASSERT_NE(wheel, nullptr);
  engine::Rect face = ScreenRect(wheel->wheelNode->gameObject());
  ASSERT_GT(face.width, 200);
  EXPECT_GT(ColourfulShare(face), 0.5f) << "the wheel's sectors are drawn";
  ASSERT_TRUE(wheel->wheelBtn->activeInHierarchy()) << "the free spin is due";
  Save("wheel.png");

  Click(ScreenRect(*wheel->wheelBtn.get()));
  Run(1.0f);
  EXPECT_FALSE(wheel->obj_close->activeSelf()) << "no way out while the wheel turns";
  // One second of the turn has already run, so a further full duration ends about a second after
  // the wheel should have stopped.
  Run(wheel->duration);
  ASSERT_TRUE(panels->PanelIsOpen(PanelName::GivePanel));
  // The wheel must rest at the very angle worked out for the drawn sector, or the picture under
  // the pointer would not match the prize.
  EXPECT_FLOAT_EQ(wheel->wheelNode->localRotation(), wheel->TargetAngle(wheel->rotNum));
  Save("wheel-prize.png");
}

}  // namespace

namespace {

TEST_F(RewardPanelsInAWindow, TheInfoButtonListsTheChanceOfEverySector) {
  panels->OpenPanel(PanelName::TablePanel, {});
  Frame();
  auto* wheel = static_cast<game::TablePanel*>(panels->GetPanel(PanelName::TablePanel));
  ASSERT_NE(wheel, nullptr);
  engine::SceneObject* info =
      wheel->transform().Find("Info") ? &wheel->transform().Find("Info")->gameObject() : nullptr;
  ASSERT_NE(info, nullptr);
  Click(ScreenRect(*info));
  ASSERT_TRUE(wheel->obj_odds->activeInHierarchy());
  std::vector<float> odds = wheel->Odds();
  engine::Transform& rows = wheel->oddsRows->gameObject().transform();
  ASSERT_EQ(rows.childCount(), static_cast<int>(odds.size()));
  float shown = 0;
  for (int i = 0; i < rows.childCount(); ++i) {
    auto texts = rows.GetChild(i)->gameObject().GetComponentsInChildren<engine::Text>();
    ASSERT_EQ(texts.size(), 2u);
    // The second text of a row holds the chance; stof reads the leading number and ignores
    // whatever follows it. The rows are rounded for display, hence the half point allowed on their
    // sum.
    shown += std::stof(texts[1]->text());
  }
  EXPECT_NEAR(shown, 100, 0.5f) << "the list adds up";
  Save("wheel-odds.png");
  Click(ScreenRect(*wheel->obj_odds.get()));
  EXPECT_FALSE(wheel->obj_odds->activeInHierarchy()) << "a tap closes the list";

  // The end panel's bonus spin: its own prizes, turning at once.
  panels->ClosePanel(PanelName::TablePanel, {});
  // The pointer taken before the panel was closed is used again below, so this relies on the
  // manager reopening the same panel object.
  panels->OpenPanel(PanelName::TablePanel, {std::string("ad")});
  Run(0.5f);
  EXPECT_TRUE(wheel->obj_bg->activeInHierarchy());
  Save("wheel-bonus.png");
}

TEST_F(RewardPanelsInAWindow, TheCalendarMarksClaimedTodayAndLockedDaysAndClaimsToday) {
  game::PlayerData& data = game::PlayerData::Instance();
  // Two days are claimed beforehand, so items 0 and 1 are done, item 2 is today and item 3 is
  // still locked.
  data.AddCheckTimes();
  data.AddCheckTimes();
  panels->OpenPanel(PanelName::CheckPanel, {});
  Frame();
  auto* calendar = static_cast<game::CheckPanel*>(panels->GetPanel(PanelName::CheckPanel));
  ASSERT_NE(calendar, nullptr);
  ASSERT_EQ(calendar->items.size(), 7u);
  // The day label's parent is the whole tile. Its rectangle is kept and read again after the
  // claim, so the two green values compare the same spot.
  engine::Rect today = ScreenRect(calendar->items[2].day->gameObject().transform().parent()->gameObject());
  EXPECT_LT(GreenLead(today), 15) << "today's tile is not yet marked";
  EXPECT_TRUE(calendar->items[2].today->activeInHierarchy());
  EXPECT_TRUE(calendar->items[3].locked->activeInHierarchy());
  Save("checkin.png");

  int gold = data.GetGoldNum();
  Click(ScreenRect(calendar->getButton->gameObject()));
  EXPECT_EQ(data.GetGoldNum(), gold + 100) << "the third day's label";
  EXPECT_TRUE(calendar->items[2].check->activeInHierarchy());
  EXPECT_TRUE(panels->PanelIsOpen(PanelName::CheckPanel)) << "a calendar day keeps the panel open";
  // The claim is handled during the click; one more frame makes sure the mark is in the picture
  // before its pixels are read.
  Frame();
  EXPECT_GT(GreenLead(today), 30) << "a claimed day is marked in green";
}

}  // namespace

namespace {

// Light rays are meant to bleed off the screen; nothing else is.
bool IsGlow(const engine::SceneObject& node) {
  return node.name() == "Rays" || node.name() == "Glow" || node.name() == "Bonus";
}

TEST_F(RewardPanelsInAWindow, EachPopupDrawsWhollyOnTheSmallScreen) {
  game::PlayerData::Instance().SetPlayerLevel(4);
  game::SkinValue skin;
  skin.use = 5;
  skin.tips = "Collect pieces to unlock this skin: {0}/{1}";
  // Each panel comes with the arguments it is opened with; an empty list means that it needs none
  // here.
  std::pair<PanelName, game::ArgList> opened[] = {
      {PanelName::GivePanel, {std::string("金币#50#0"), engine::SpriteLibrary::Find("UI/coin")}},
      {PanelName::LoadingPanel, {}},
      {PanelName::FreecoinTips, {}},
      {PanelName::LevelUpPanel, {}},
      {PanelName::CollectTipPanel, {skin}},
      {PanelName::CollectPanel, {}},
  };
  for (const auto& [name, args] : opened) {
    std::string text(game::PanelNameText(name));
    panels->OpenPanel(name, args);
    Frame();
    game::BasePanel* panel = panels->GetPanel(name);
    ASSERT_NE(panel, nullptr) << text;
    engine::Rect screen{0, 0, static_cast<float>(window->drawableWidth()),
                        static_cast<float>(window->drawableHeight())};
    for (auto* graphic : panel->gameObject().GetComponentsInChildren<engine::Graphic>()) {
      engine::SceneObject& node = graphic->gameObject();
      // The panel's root is passed over too, so the test judges the parts inside it and not the
      // panel's own graphic.
      if (IsGlow(node) || &node == &panel->gameObject()) continue;
      engine::Rect r = ScreenRect(node);
      // This compares layout rectangles, not pixels, with one pixel of slack on each side for
      // rounding. A failed check does not stop the loop, so one run names every node that sticks
      // out.
      EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.xMax() <= screen.width + 1 && r.yMax() <= screen.height + 1)
          << text << ": " << node.name() << " is cut off at the screen's edge";
    }
    Save(text + ".png");
    // Closed before the next one opens, so that no pop-up shows up in another's screenshot.
    panels->ClosePanel(name, {});
  }
}

}  // namespace
