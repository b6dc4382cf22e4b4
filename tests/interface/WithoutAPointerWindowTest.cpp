#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WindowFixture.h"

#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusFrame.h"
#include "engine/ui/RectTransform.h"
#include "game/crowd/RoleControl.h"
#include "game/data/PlayerData.h"
#include "game/data/SkinUnlockType.h"
#include "game/data/SkinValue.h"
#include "game/match/GameScene.h"
#include "game/match/PlayerManager.h"
#include "game/roster/Role.h"
#include "game/ui/BasePanel.h"
#include "game/ui/SkinItem.h"
#include "game/ui/SkinShopPanel.h"
#include "game/ui/UIPanelManager.h"
#include "support/VirtualController.h"

namespace {

using game::PanelName;

enum class Device { Keys, Controller };

// The whole game played without touching the mouse: home, the shop (buy a skin and wear it), a
// match steered by the same device, its end, home again. A test player looks at the screen as a
// player does (where the focus frame is, where the control it wants lies) and presses only keys,
// or only a controller's buttons and sticks, through SDL's own queue.
class WithoutAPointer : public WindowFixture {
 protected:
  void SetUp() override {
    // An offscreen window never has the focus, and SDL keeps controllers from unfocused windows.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    WindowFixture::SetUp();
    content::SceneOptions options;
    options.deterministic = true;
    StartGameScene(options, 29);
    for (int i = 0; i < 30 * 12 && !FrontIs(PanelName::HomePanel); ++i) Frame();
    ASSERT_TRUE(FrontIs(PanelName::HomePanel));
    Run(1);
  }
  void TearDown() override {
    pad.Unplug();
    WindowFixture::TearDown();
  }
  void PlugInController() {
    ASSERT_TRUE(pad.Plug("sofa controller")) << SDL_GetError();
    Frame();
  }

  enum class Action { Up, Down, Left, Right, Press, Back };
  static SDL_Keycode KeyFor(Action a) {
    switch (a) {
      case Action::Up: return SDLK_UP;
      case Action::Down: return SDLK_s;
      case Action::Left: return SDLK_a;
      case Action::Right: return SDLK_RIGHT;
      case Action::Press: return SDLK_RETURN;
      case Action::Back: return SDLK_ESCAPE;
    }
    return SDLK_UNKNOWN;
  }
  static SDL_GameControllerButton ButtonFor(Action a) {
    switch (a) {
      case Action::Up: return SDL_CONTROLLER_BUTTON_DPAD_UP;
      case Action::Down: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
      case Action::Left: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
      case Action::Right: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
      case Action::Press: return SDL_CONTROLLER_BUTTON_A;
      case Action::Back: return SDL_CONTROLLER_BUTTON_B;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
  }
  static void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  // A key goes down and up between two frames, as a quick tap does; a button is held for a frame
  // (SDL reads a controller's state once a frame, so a shorter press never reaches it).
  void Do(Action a) {
    if (device == Device::Keys) {
      PushKey(SDL_KEYDOWN, KeyFor(a));
      PushKey(SDL_KEYUP, KeyFor(a));
      Frame();
    } else {
      pad.Button(ButtonFor(a), true);
      Frame();
      pad.Button(ButtonFor(a), false);
      Frame();
    }
    Run(0.2f);
  }
  // Steers up the screen for a while: the arrow held, or the left stick pushed away.
  void SteerUp(float seconds) {
    if (device == Device::Keys) {
      PushKey(SDL_KEYDOWN, SDLK_UP);
      Run(seconds);
      PushKey(SDL_KEYUP, SDLK_UP);
    } else {
      pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
      Run(seconds);
      pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    }
    Frame();
  }

  static bool FrontIs(PanelName name) {
    game::UIPanelManager* panels = game::UIPanelManager::Instance();
    game::BasePanel* front = panels ? panels->FrontOpen([](const game::BasePanel& p) {
      return p.panel_name != PanelName::Alert && p.gameObject().activeInHierarchy();
    })
                                    : nullptr;
    return front && front->panel_name == name;
  }
  static game::BasePanel* Panel(PanelName name) { return game::UIPanelManager::Instance()->GetPanel(name); }
  static engine::SceneObject* Focused() {
    engine::EventSystem* events = engine::EventSystem::current();
    return events && events->focusVisible() ? events->selected() : nullptr;
  }
  static engine::SceneObject& Node(game::BasePanel& panel, const char* path) {
    engine::Transform* t = panel.transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->gameObject() : panel.gameObject();
  }
  // Steps the focus towards `target` the way the frame shows it must go, then presses it.
  ::testing::AssertionResult Choose(engine::SceneObject& target) {
    for (int step = 0; step < 24; ++step) {
      engine::SceneObject* at = Focused();
      if (at == &target) {
        Do(Action::Press);
        return ::testing::AssertionSuccess();
      }
      if (!at) {
        Do(Action::Down);  // the first key shows where the focus is
        continue;
      }
      engine::Vector2 to = ScreenRect(target).center() - ScreenRect(*at).center();
      // The longer way first; when the focus cannot go that way, the shorter.
      const bool across = std::fabs(to.x) > std::fabs(to.y);
      Do(across ? (to.x > 0 ? Action::Right : Action::Left) : (to.y > 0 ? Action::Up : Action::Down));
      if (Focused() == at && std::fabs(across ? to.y : to.x) > 1) {
        Do(across ? (to.y > 0 ? Action::Up : Action::Down) : (to.x > 0 ? Action::Right : Action::Left));
      }
    }
    return ::testing::AssertionFailure() << "the focus never reached " << target.name() << " (it is on "
                                         << (Focused() ? Focused()->name() : std::string("nothing")) << ")";
  }
  // The cheapest gold skin the player does not own yet, in the shop's grid.
  static game::SkinItem* CheapestGoldSkin(game::SkinShopPanel& shop) {
    game::SkinItem* cheapest = nullptr;
    for (const engine::Handle<game::SkinItem>& tile : shop.allskinitem()) {
      game::SkinItem* item = tile.get();
      if (!item || !item->gameObject().activeInHierarchy() || item->ishave()) continue;
      const game::SkinValue& skin = item->skinval();
      if (static_cast<game::SkinUnlockType>(skin.unlock) != game::SkinUnlockType::Gold) continue;
      if (!cheapest || skin.use < cheapest->skinval().use) cheapest = item;
    }
    return cheapest;
  }
  // Whether the bright line of the focus frame is drawn just above `element`.
  bool FrameDrawnAbove(engine::SceneObject& element) {
    auto* frame = engine::FindObjectOfType<engine::FocusFrame>();
    if (!frame || !frame->shown()) return false;
    const engine::Rect r = ScreenRect(element);
    const float k = ScreenRect(frame->gameObject()).width / 720;  // drawable pixels per reference pixel
    const float from = frame->padding + frame->border, to = from + frame->thickness;
    const engine::Rect line{r.x + r.width * 0.3f, r.yMax() + (from + 1) * k, r.width * 0.4f, (to - from - 2) * k};
    return ShareNear(line, frame->color, 40) > 0.8f;
  }

  void PlayThrough() {
    game::PlayerData& player = game::PlayerData::Instance();
    ASSERT_TRUE(player.SetGoldNum(1000, false));
    game::BasePanel* home = Panel(PanelName::HomePanel);
    ASSERT_NE(home, nullptr);

    // The first key shows the focus on Play, framed.
    Do(Action::Down);
    engine::SceneObject& play = Node(*home, "Hide/Play");
    ASSERT_EQ(Focused(), &play);
    Frame();
    EXPECT_TRUE(FrameDrawnAbove(play)) << "the focused control is framed";
    Save(device == Device::Keys ? "keys-home.png" : "controller-home.png");

    // The shop: pick the cheapest gold skin, buy it, wear it, leave with the back key.
    ASSERT_TRUE(Choose(Node(*home, "Hide/Shop")));
    ASSERT_TRUE(FrontIs(PanelName::SkinShopPanel));
    auto* shop = static_cast<game::SkinShopPanel*>(Panel(PanelName::SkinShopPanel));
    game::SkinItem* wanted = CheapestGoldSkin(*shop);
    ASSERT_NE(wanted, nullptr);
    const int skin = wanted->skinval().resid;
    const int gold = player.GetGoldNum();
    ASSERT_TRUE(Choose(wanted->gameObject()));
    EXPECT_EQ(shop->chooseitem(), wanted);
    ASSERT_TRUE(Choose(Node(*shop, "Detail/Buy")));
    EXPECT_TRUE(wanted->ishave()) << "bought";
    EXPECT_EQ(player.GetGoldNum(), gold - wanted->skinval().use);
    if (engine::Button* wear = Node(*shop, "Detail/Wear").GetComponent<engine::Button>();
        wear->gameObject().activeInHierarchy() && wear->IsInteractable()) {
      ASSERT_TRUE(Choose(wear->gameObject()));
    }
    EXPECT_EQ(player.GetSkinIdx(), skin) << "worn";
    Save(device == Device::Keys ? "keys-shop.png" : "controller-shop.png");
    Do(Action::Back);
    ASSERT_TRUE(FrontIs(PanelName::HomePanel));
    EXPECT_EQ(Focused(), &Node(*home, "Hide/Shop")) << "the focus comes back where it left";

    // A match, steered by the same device, shortened.
    ASSERT_TRUE(Choose(play));
    for (int i = 0; i < 30 * 5 && !(game::GameScene::Current() && game::PlayerManager::Instance().LocalPlayer()); ++i)
      Frame();
    ASSERT_TRUE(FrontIs(PanelName::GamePanel));
    Run(1);
    game::Role* leader = game::PlayerManager::Instance().LocalPlayer().get();
    ASSERT_TRUE(leader && leader->control);
    const engine::Vector3 before = leader->control->transform().position();
    SteerUp(1.5f);
    EXPECT_GT(engine::Vector3::Distance(before, leader->control->transform().position()), 2) << "steered";
    game::GameScene::Current()->time = 6;
    for (int i = 0; i < 30 * 12 && !FrontIs(PanelName::EndPanel); ++i) Frame();
    ASSERT_TRUE(FrontIs(PanelName::EndPanel));
    Run(1.5f);
    Save(device == Device::Keys ? "keys-end.png" : "controller-end.png");

    // The end screen's focus starts on Continue; whatever it leads through, pressing on reaches home.
    Do(Action::Down);
    EXPECT_EQ(Focused(), &Node(*Panel(PanelName::EndPanel), "Continue"));
    for (int presses = 0; presses < 8 && !FrontIs(PanelName::HomePanel); ++presses) {
      Do(Action::Press);
      Run(1);
    }
    EXPECT_TRUE(FrontIs(PanelName::HomePanel)) << "home again";
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_EQ(player.GetSkinIdx(), skin) << "still wearing the bought skin";
  }

  Device device = Device::Keys;
  VirtualController pad;
};

TEST_F(WithoutAPointer, TheWholeGameByKeysAlone) {
  device = Device::Keys;
  PlayThrough();
}

TEST_F(WithoutAPointer, TheWholeGameByAControllerAlone) {
  device = Device::Controller;
  PlugInController();
  PlayThrough();
}

}  // namespace
