/*
 * Drives the home panel, built from its shipped template, and checks what it shows, what it writes
 * to the player record and which messages it sends. The fixture builds the interface and its panel
 * container, puts recorders in place of three panels the home screen opens, and listens for three
 * message types. Each test prepares the record, calls Open and then works the controls or sends
 * messages by hand. Results come back through `opened`, `sent`, the recording host and the
 * PlayerData singleton. Pending notices and host settings that matter to the opening have to be in
 * place before Open, because opening already acts on them.
 */
#include "game/ui/HomePanel.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "content/ui/InterfaceRoot.h"
#include "content/ui/InterfaceSprites.h"
#include "content/ui/PanelRoot.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/app/MsgCenter.h"
#include "game/data/PlayerData.h"
#include "game/match/PlayerManager.h"
#include "game/roster/GameConfig.h"
#include "game/roster/Role.h"
#include "game/services/ServicesFixture.h"
#include "game/ui/AwardTip.h"
#include "game/ui/GoldEffect.h"
#include "game/ui/UIPanelManager.h"

using game::HomePanel;
using game::MsgType;
using game::PanelName;
using game::PlayerData;

namespace {

// The pop-ups the home screen opens, reduced to writing down their openings.
class RecordingPopup : public game::BasePanel {
  THRONG_COMPONENT(RecordingPopup)
 public:
  // Static because the resource system creates the pop-ups, so a test has no instance to hand its
  // list to. SetUp points it at the running fixture's `opened`, which has to happen before a
  // pop-up opens, as OnOpenPanel writes through it.
  static inline std::vector<std::string>* opened = nullptr;
  void OnOpenPanel(const game::ArgList& args) override {
    std::string entry(game::PanelNameText(panel_name));
    // Only the first argument is kept: NewSkinPanel opened with 6 is written as "NewSkinPanel 6",
    // while LevelUpPanel opened without arguments is just its name.
    if (!args.empty()) entry.append(" ").append(game::ArgText(args[0]));
    opened->push_back(entry);
  }
};

// The shipped home panel in the game's interface root, over a fresh player record and a recording host.
class HomeScreen : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // The notices are static and outlive a test; one left pending would open a pop-up as soon as
    // the next test opens the home panel.
    PlayerData::notices.skinids.clear();
    PlayerData::notices.uplevel = false;
    engine::AppPaths::Set(THRONG_SOURCE_ASSETS, dir.path());
    content::UpdateInterfaceSprites();
    content::RegisterGameInterfaceComponents();
    content::RegisterInterfaceTemplates();
    RecordingPopup::opened = &opened;
    // These use the same resource paths as the shipped templates and are registered after them, so
    // the three names lead to recorders.
    for (PanelName p : {PanelName::NewSkinPanel, PanelName::LevelUpPanel, PanelName::GamePanel}) {
      engine::Resources::RegisterTemplate("Prefab/" + std::string(game::PanelNameText(p)),
                                          [p](engine::SceneObject& root) {
                                            // `p` is captured by value because the builder can run
                                            // after the loop variable is gone.
                                            root.AddComponent<RecordingPopup>()->panel_name = p;
                                            root.SetActive(false);
                                          });
    }
    // The scene's tuning record, which the wheel countdown reads its waiting times from.
    engine::SceneObject::Create("GameConfig")->AddComponent<game::GameConfig>();
    game::AwardTip::ResetForTests();
    game::GoldEffect::ResetForTests();
    panels = content::BuildPanelContainer(content::BuildInterfaceRoot()).GetComponent<game::UIPanelManager>();
    StartServices();
    // The delegate is kept in a member so that TearDown can remove the very one that was
    // registered.
    listener = game::EventListenerDelegate::FromCallable(
        this, 1, [this](MsgType type, const game::MsgArgs&) { sent.push_back(std::string(game::MsgTypeName(type))); });
    for (MsgType t : kWatched) game::MsgCenter::Instance().RegisterObserver(t, listener);
  }
  void TearDown() override {
    // The message centre is a singleton and the callable holds `this`, so an observer left behind
    // would write into the `sent` of a fixture that no longer exists.
    for (MsgType t : kWatched) game::MsgCenter::Instance().RemoveObserver(t, listener);
    game::GoldEffect::ResetForTests();
    game::AwardTip::ResetForTests();
    game::PlayerManager::Instance().ResetForTests();
    ServicesFixture::TearDown();
  }

  // Opens the home panel as start-up does and runs a frame, so its controls are wired.
  HomePanel& Open() {
    panels->OpenPanel(PanelName::HomePanel, {});
    Frame();
    // The unchecked cast holds because HomePanel is not among the names SetUp gives to recorders.
    auto* home = static_cast<HomePanel*>(panels->GetPanel(PanelName::HomePanel));
    EXPECT_NE(home, nullptr);
    return *home;
  }
  engine::SceneObject& Node(HomePanel& home, const std::string& path) {
    engine::Transform* node = home.transform().Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node->gameObject();
  }
  // Raises the button's event directly, so no pointer position or hit test takes part and the
  // layout need not be up to date.
  void Click(HomePanel& home, const std::string& path) {
    Node(home, path).GetComponent<engine::Button>()->onClick.Invoke();
  }
  // Counts from the last time `sent` was cleared, which includes what Open itself caused. A type
  // outside kWatched gives 0 whether or not it was sent.
  int Sent(const char* type) const { return static_cast<int>(std::count(sent.begin(), sent.end(), type)); }

  // Registration and removal both loop over this list, so a type added here is observed and
  // released together.
  static constexpr MsgType kWatched[] = {MsgType::UpdateSkin, MsgType::StartFight, MsgType::TableState};
  PlayerData& data = PlayerData::Instance();
  game::UIPanelManager* panels = nullptr;
  std::vector<std::string> opened;
  std::vector<std::string> sent;
  game::EventListenerDelegate listener;
};

TEST_F(HomeScreen, TheShippedTemplateBindsEveryField) {
  // Starts before Open, so that warnings raised while the template loads and binds its fields
  // reach the last check.
  engine::LogCapture log;
  HomePanel& home = Open();
  EXPECT_TRUE(home.text_basenum && home.text_level && home.text_exp && home.slider_exp && home.text_gold &&
              home.input_name && home.hideGroup && home.gold_btn && home.text_wheel && home.obj_collect);
  const game::ItemSystem& items = home.itemSytem;
  EXPECT_TRUE(items.speedBtn && items.magneticBtn && items.addPeopleBtn && items.text_speed && items.text_magnetic &&
              items.text_add_people && items.goldSpeed && items.goldMagnetic && items.goldAddPeople &&
              items.speedUseState && items.magneticUseState && items.addPeopleUseState && items.buffSpeed &&
              items.buffmagnetic && items.adSpeed && items.adMagnetic && items.adAddPeople);
  EXPECT_TRUE(items.selectSprite && items.noSelectSprite && items.selectSprite != items.noSelectSprite);
  EXPECT_TRUE(game::GoldEffect::instance()->transform().IsChildOf(home.transform()))
      << "the coins fly inside the panel";
  EXPECT_EQ(home.text_wheel->text(), "00:02") << "the first frame refreshes the countdown at once";
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0u);
}

TEST_F(HomeScreen, OpeningShowsTheRecordAndPreloadsTheItemVideos) {
  // Level 1 asks for 40 experience, so a player with 15 shows "15/40" and a slider at 15 / 40 =
  // 0.375.
  WriteDeviceTable("LevelConfig", R"({"dataMaps": [{"id": 1, "exp": 40}, {"id": 2, "exp": 60}]})");
  data.SetPeopleNumber(37);
  data.SavePlayerExp(15);
  data.SetPlayerName("Zed");
  data.SetGoldNum(250, false);
  // Forgets the host calls recorded so far, so that the loads gathered below come from opening the
  // panel.
  host.Clear();
  HomePanel& home = Open();
  EXPECT_EQ(home.text_basenum->text(), "37");
  EXPECT_EQ(home.text_level->text(), "1");
  EXPECT_EQ(home.text_exp->text(), "15/40");
  EXPECT_FLOAT_EQ(home.slider_exp->value(), 0.375f);
  EXPECT_EQ(home.input_name->text(), "Zed");
  EXPECT_EQ(home.text_gold->Number(), 250);
  std::vector<std::string> loads;
  for (const std::string& call : host.Calls()) {
    // Cuts each call down to its argument part, such as ("8_270"). The comparison below then fixes
    // the order and the number of loads, so a repeated request fails too.
    if (call.find("loadVideoAd") != std::string::npos) loads.push_back(call.substr(call.find('(')));
  }
  EXPECT_EQ(loads, (std::vector<std::string>{R"(("8_270"))", R"(("8_300"))", R"(("8_301"))"}));
  EXPECT_EQ(Sent("UpdateSkin"), 1) << "the shown character wears the current skin";
}

TEST_F(HomeScreen, SkinArrowsBrowseTheOwnedSkinsAsARing) {
  HomePanel& home = Open();
  struct Case {
    std::vector<int> owned;
    int current;
    const char* arrow;
    int selected;
  } cases[] = {{{1, 3, 7}, 1, "Hide/Left", 7},  {{1, 3, 7}, 1, "Hide/Right", 3}, {{1, 3, 7}, 7, "Hide/Right", 1},
               {{1, 3, 7}, 5, "Hide/Right", 1}, {{1, 3, 7}, 5, "Hide/Left", 7},  {{1}, 1, "Hide/Left", 1},
               {{1}, 1, "Hide/Right", 1}};
  // From 1 in {1, 3, 7}, Left wraps round to 7, and from 7, Right wraps to 1. Skin 5 is not owned
  // and so has no place in the ring: Right enters at the first skin and Left at the last, not at
  // its numeric neighbours. A ring of one leads back to itself and still announces the skin.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.arrow) + " from " + std::to_string(c.current));
    home.allskin = c.owned;
    data.SetSkinIdx(c.current);
    // Opening the panel and the earlier cases have sent UpdateSkin as well; clearing here makes
    // the count belong to this click.
    sent.clear();
    Click(home, c.arrow);
    EXPECT_EQ(data.GetSkinIdx(), c.selected);
    EXPECT_EQ(Sent("UpdateSkin"), 1);
  }
}

TEST_F(HomeScreen, AGoldChangeWithCoinsRollsTheCounterOnlyWhenTheFirstCoinLands) {
  HomePanel& home = Open();
  engine::CanvasSystem::Update();
  // SetGoldNum adds to the balance: 40 here and 100 below make the 140 expected at the end. The
  // second argument decides about coins: `false` means none, a screen position is where they
  // start.
  data.SetGoldNum(40, false);
  EXPECT_EQ(home.text_gold->Number(), 40) << "without coins the counter follows at once";
  EXPECT_FALSE(home.text_gold->isPlaying());

  engine::Vector2 from = engine::RectOf(Node(home, "Hide/Play")).localToScreen() * engine::Vector2{0, 0};
  data.SetGoldNum(100, engine::Vector3{from.x, from.y, 0});
  engine::SceneObject& coins = Node(home, "Coins");
  // A coin is switched off when it lands, so the active children of Coins are those still in the
  // air.
  auto flying = [&coins] {
    int n = 0;
    for (engine::Transform* t : coins.transform().children()) n += t->gameObject().activeSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(flying(), 10);
  int frames = 0;
  // The coins are counted before each frame, so all ten must be up for as long as the counter
  // stands at 40. The limit of 150 frames turns a counter that never moves into a failure instead
  // of an endless loop.
  while (home.text_gold->Number() == 40 && frames < 150) {
    EXPECT_EQ(flying(), 10) << "no coin has landed while the counter waits";
    Frame();
    ++frames;
  }
  // Number() gives the target as soon as the roll begins, which is why it reads 140 while the text
  // is still playing.
  EXPECT_EQ(home.text_gold->Number(), 140);
  EXPECT_TRUE(home.text_gold->isPlaying()) << "rolls rather than jumps";
  EXPECT_LT(flying(), 10);
  EXPECT_GT(frames, 2);
}

TEST_F(HomeScreen, OverlaysHideTheGroupAndTheWheelClosingShowsPendingNotices) {
  HomePanel& home = Open();
  Click(home, "Hide/Wheel");
  EXPECT_EQ(Sent("TableState"), 1);
  EXPECT_FALSE(home.hideGroup->activeSelf());
  EXPECT_FALSE(home.gold_btn->interactable());

  // Sent by hand in place of the wheel's own closing; `false` says the overlay is gone.
  game::MsgCenter::Instance().SendMsg(MsgType::TableState, {false, std::string("table")});
  EXPECT_TRUE(home.hideGroup->activeSelf());
  EXPECT_TRUE(home.gold_btn->interactable());
  EXPECT_TRUE(opened.empty());

  // Two unlocks and a level-up wait together. One closing takes a single skin from the front of
  // the queue, 6, as well as the level-up, and leaves 4.
  PlayerData::notices.skinids = {6, 4};
  PlayerData::notices.uplevel = true;
  game::MsgCenter::Instance().SendMsg(MsgType::HomeHide, {false});
  EXPECT_TRUE(opened.empty()) << "only the wheel's closing looks at the notices";
  game::MsgCenter::Instance().SendMsg(MsgType::TableState, {false, std::string("table")});
  EXPECT_EQ(opened, (std::vector<std::string>{"NewSkinPanel 6", "LevelUpPanel"}));
  std::vector<game::BasePanel*> open = panels->openpanels();
  EXPECT_EQ(open.back()->panel_name, PanelName::LevelUpPanel) << "the level-up lies in front";
  EXPECT_FALSE(home.hideGroup->activeSelf()) << "hidden again under the pop-ups";
  EXPECT_EQ(PlayerData::notices.skinids, std::deque<int>{4}) << "the second unlock waits for the next look";
  EXPECT_FALSE(PlayerData::notices.uplevel);
}

// The item bar below the interface says what a purchase did through the home screen's toast.
TEST_F(HomeScreen, TheItemBarSpeaksThroughTheToast) {
  // SetUp leaves Alert alone, so this test puts a recorder under that name before anything can
  // raise the toast.
  engine::Resources::RegisterTemplate("Prefab/Alert", [](engine::SceneObject& root) {
    root.AddComponent<RecordingPopup>()->panel_name = PanelName::Alert;
    root.SetActive(false);
  });
  data.SetGoldNum(0, false);
  HomePanel& home = Open();
  // Without gold the purchase is refused, and the recorder notes the toast's text as its first
  // argument.
  home.itemSytem.speedBtn->onClick.Invoke();
  EXPECT_EQ(opened, std::vector<std::string>{"Alert Shortage of gold coins"});
}

TEST_F(HomeScreen, ANoticeWhosePopupCannotOpenLeavesTheScreenUsable) {
  // A loader that returns false makes the pop-up impossible to build, and takes the place of the
  // recorder from SetUp.
  engine::Resources::RegisterTemplateLoader("Prefab/LevelUpPanel",
                                            [](engine::SceneObject&, std::string&) { return false; });
  PlayerData::notices.uplevel = true;
  engine::LogCapture log;
  HomePanel& home = Open();
  // The group is normally hidden under a pop-up. With none open, hiding it would leave the player
  // without controls. The notice is used up all the same, so it does not come back at the next
  // look.
  EXPECT_TRUE(home.hideGroup->activeSelf());
  EXPECT_FALSE(PlayerData::notices.uplevel);
}

TEST_F(HomeScreen, PlayClosesTheHomeStartsTheMatchAndCountsIt) {
  data.SetPlayGameTimes(2);
  HomePanel& home = Open();
  // Read when the match starts, this becomes if_speed=1 in the event below. It is put back after
  // the click because the record is a singleton shared with later tests.
  data.speedBuffUseFlag = true;
  host.appEvents.clear();
  Click(home, "Hide/Play");
  data.speedBuffUseFlag = false;
  EXPECT_FALSE(panels->PanelIsOpen(PanelName::HomePanel));
  // Closing switches the panel off rather than destroying it, so `home` may still be used here.
  EXPECT_FALSE(home.gameObject().activeSelf());
  EXPECT_EQ(Sent("StartFight"), 1);
  EXPECT_EQ(opened, std::vector<std::string>{"GamePanel"});
  EXPECT_EQ(data.GetPlayGameTimes(), 3);
  Frame();
  EXPECT_EQ(host.appEvents, std::vector<std::string>{"game_play{play_num=3, if_range=0, if_speed=1}"});
}

TEST_F(HomeScreen, TheNameFieldNamesThePlayerAndTheLeader) {
  HomePanel& home = Open();
  home.input_name->set_text("Maple");
  // Setting the text and ending the edit are separate steps; the name is taken over by the event,
  // which carries the text as its argument.
  home.input_name->onEndEdit.Invoke(home.input_name->text());
  EXPECT_EQ(data.GetPlayerName(), "Maple");
  EXPECT_EQ(game::PlayerManager::Instance().LocalPlayer()->Name(), "Maple");
  home.input_name->set_text("");
  home.input_name->onEndEdit.Invoke("");
  EXPECT_EQ(data.GetPlayerName(), "Maple") << "an empty name is refused";
  EXPECT_EQ(game::PlayerManager::Instance().LocalPlayer()->Name(), "Maple");
}

// The host's mini-game centre needs API level 21.
class HomeScreenOnApi : public HomeScreen, public ::testing::WithParamInterface<int> {};

TEST_P(HomeScreenOnApi, ShowsTheMiniGameButtonFromApiLevel21) {
  // Has to be set before Open, since the button's visibility is settled by the time the panel has
  // opened.
  host.sdkInt = GetParam();
  HomePanel& home = Open();
  EXPECT_EQ(home.obj_collect->activeSelf(), GetParam() > 20);
}

// 20 and 21 lie on either side of the limit, and 0 stands well below it.
INSTANTIATE_TEST_SUITE_P(Levels, HomeScreenOnApi, ::testing::Values(0, 20, 21));

}  // namespace
