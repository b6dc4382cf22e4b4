/*
 * Clicks the buttons of the item bar and checks what each click costs, grants and reports. A click
 * spends stock first and gold otherwise, and a video that pays out adds to the stock. Results are
 * seen from four sides: the player's record, the toasts, the messages caught by a listener, and
 * the analytics events that reach the recording host. The fixture builds the widgets before Setup
 * binds them. Since events leave with a frame, tests read them through Events, which runs one.
 */
#include "game/boosts/ItemSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/ScratchDirectory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/MsgCenter.h"
#include "game/data/PlayerData.h"
#include "game/services/ServicesFixture.h"

using engine::SceneObject;
using game::ItemSystem;
using game::MsgType;
using game::PlayerData;

namespace {

// Stands for the home panel that owns the bar.
class Owner : public engine::Component {
  THRONG_COMPONENT(Owner)
};

// An item bar over plain widgets, with a recording host for its videos and analytics.
class ItemBar : public ServicesFixture {
 protected:
  // The widgets and the listener come first, because Setup works on buttons that must already
  // exist. The host is cleared at the end, so that what starting the services and the bar recorded
  // is not taken for the result of a click.
  void SetUp() override {
    ServicesFixture::SetUp();
    StartServices();
    owner = SceneObject::Create("Home")->AddComponent<Owner>();
    Item(items.speedBtn, items.text_speed, items.goldSpeed, items.speedUseState, items.adSpeed, "Speed", 200);
    Item(items.magneticBtn, items.text_magnetic, items.goldMagnetic, items.magneticUseState, items.adMagnetic, "Magnet",
         200);
    Item(items.addPeopleBtn, items.text_add_people, items.goldAddPeople, items.addPeopleUseState, items.adAddPeople,
         "AddPeople", 100);
    items.buffSpeed = SceneObject::Create("SpeedBuffIcon", &owner->transform());
    items.buffmagnetic = SceneObject::Create("MagnetBuffIcon", &owner->transform());
    listener = game::EventListenerDelegate::FromCallable(this, 1, [this](MsgType type, const game::MsgArgs& args) {
      // Writes a message as its name, a space and its first argument as text, so a GoldChange sent
      // with false reads "GoldChange False". Tests compare whole lists of these, which checks the
      // order of messages too.
      sent.push_back(std::string(game::MsgTypeName(type)) + " " + (args.empty() ? "" : game::ArgText(args[0])));
    });
    for (MsgType t : {MsgType::UseBuff, MsgType::UpdateMember, MsgType::GoldChange}) {
      game::MsgCenter::Instance().RegisterObserver(t, listener);
    }
    items.Setup(*owner, Toast());
    host.Clear();
  }
  void TearDown() override {
    for (MsgType t : {MsgType::UseBuff, MsgType::UpdateMember, MsgType::GoldChange}) {
      game::MsgCenter::Instance().RemoveObserver(t, listener);
    }
    // The record is a single shared instance, so a boost left marked as chosen would make the next
    // test's click answer that the item has been used.
    data.speedBuffUseFlag = data.magneticBuffUseFlag = false;
    data.adAddMember = 0;
    ServicesFixture::TearDown();
  }

  // Builds the widgets of one item and hands them back through the references, which are the bar's
  // own handles. The count, price, marker and video button all hang under the item's button, and
  // the cost is written in a Text below the price.
  void Item(engine::Handle<engine::Button>& button, engine::Handle<engine::Text>& count,
            engine::Handle<SceneObject>& price, engine::Handle<SceneObject>& marker, engine::Handle<engine::Button>& ad,
            const std::string& name, int cost) {
    SceneObject* b = SceneObject::Create(name, &owner->transform());
    b->AddComponent<engine::Image>();
    button = b->AddComponent<engine::Button>();
    count = SceneObject::Create("Count", &b->transform())->AddComponent<engine::Text>();
    price = SceneObject::Create("Price", &b->transform());
    SceneObject::Create("Text", &price->transform())->AddComponent<engine::Text>()->set_text(std::to_string(cost));
    marker = SceneObject::Create("Used", &b->transform());
    ad = SceneObject::Create("Video", &b->transform())->AddComponent<engine::Button>();
  }
  // The bar's toasts, written down instead of shown.
  std::function<void(const std::string&)> Toast() {
    return [this](const std::string& text) { toasts.push_back(text); };
  }
  // Analytics events as they reached the host, after the frame that sends them.
  std::vector<std::string> Events() {
    // Events reach the host in a frame, so one is run before reading. The list is emptied after
    // copying, so the next call returns only what came later; tests also call this just to discard
    // earlier events.
    Frame();
    std::vector<std::string> out = host.appEvents;
    host.appEvents.clear();
    return out;
  }

  PlayerData& data = PlayerData::Instance();
  ItemSystem items;
  Owner* owner = nullptr;
  std::vector<std::string> toasts;
  std::vector<std::string> sent;
  game::EventListenerDelegate listener;
};

TEST_F(ItemBar, BuyingWithGoldNeedsEnoughAndTakesExactlyThePriceBeforeTheToast) {
  // The golds are one too low, the exact price and one with change left over. In the events of a
  // purchase the first carries the coins left and the second the coins held before it: 60 and 260
  // for the last case.
  struct Case {
    int gold;
    std::string toast;
    bool bought;
    std::vector<std::string> sent;
    std::vector<std::string> events;
  } cases[] = {
      {150, "Shortage of gold coins", false, {}, {"game_buy_speed{if_play=0, if_buy_suc=0, player_coins=150}"}},
      {200,
       "Purchase success",
       true,
       {"GoldChange False", "UseBuff speed"},
       {"game_speed_coi_get{range_num=0, player_coins=0, if_play=0}",
        "game_buy_speed{if_play=0, if_buy_suc=1, player_coins=200}"}},
      {260,
       "Purchase success",
       true,
       {"GoldChange False", "UseBuff speed"},
       {"game_speed_coi_get{range_num=0, player_coins=60, if_play=0}",
        "game_buy_speed{if_play=0, if_buy_suc=1, player_coins=260}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold);
    // An item is chosen once per match, so the flag of the previous case must go or the click
    // would be refused.
    data.speedBuffUseFlag = false;
    // SetGoldNum takes a change and not a total. The first case leaves 150, so the second adds 50
    // to reach 200; its purchase leaves 0, so the third adds 260.
    data.SetGoldNum(c.gold - data.GetGoldNum(), false);
    toasts.clear();
    sent.clear();
    Events();
    // Success is told once the purchase is stored, after the gold has moved.
    size_t toastsWhenGoldMoved = 99;
    // The 99 is a count the toasts cannot reach here. Finding 0 afterwards therefore proves both
    // that GoldChange arrived and that no toast had been shown by then.
    auto watch = game::EventListenerDelegate::FromCallable(
        this, 2, [&](MsgType, const game::MsgArgs&) { toastsWhenGoldMoved = toasts.size(); });
    game::MsgCenter::Instance().RegisterObserver(MsgType::GoldChange, watch);
    items.speedBtn->onClick.Invoke();
    // Removed within the same pass, because the callable holds a reference to a local of this
    // pass.
    game::MsgCenter::Instance().RemoveObserver(MsgType::GoldChange, watch);
    EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
    EXPECT_EQ(data.GetGoldNum(), c.bought ? c.gold - 200 : c.gold);
    if (c.bought) {
      EXPECT_EQ(toastsWhenGoldMoved, 0u);
    }
    EXPECT_EQ(data.speedBuffUseFlag, c.bought);
    EXPECT_EQ(items.goldSpeed->activeSelf(), !c.bought) << "the price tag stays while the item is not chosen";
    EXPECT_EQ(items.speedUseState->activeSelf(), c.bought);
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(Events(), c.events);
  }
}

// Gold that cannot be taken (a second copy of the game holds the record mid-change) buys nothing:
// no success is told, no boost is granted, nothing is charged.
TEST_F(ItemBar, ABoostWhoseGoldCannotBeTakenIsNeitherGrantedNorToldAsBought) {
  ScratchDirectory dir;
  // The record needs a file on disk here, so that a second store can be opened on the same one and
  // hold it.
  ASSERT_TRUE(engine::Prefs::Open(dir.path()));
  data.SetGoldNum(500, false);
  items.RefreshBuffInfo();
  auto other = engine::PrefsStore::Open(dir / engine::Prefs::kFileName);
  // Both clicks fall between BeginGroup and EndGroup, while the other store holds the record. The
  // group is closed before gold and flags are read, so the checks see what remains after the
  // refusal.
  other->BeginGroup();
  toasts.clear();
  sent.clear();
  items.speedBtn->onClick.Invoke();
  items.addPeopleBtn->onClick.Invoke();
  other->EndGroup(false);
  EXPECT_EQ(toasts, (std::vector<std::string>{"The purchase could not be saved", "The purchase could not be saved"}));
  EXPECT_FALSE(data.speedBuffUseFlag);
  EXPECT_EQ(data.adAddMember, 0);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(data.GetGoldNum(), 500);
  // The stored value is checked beside the flag in memory, since a mark left on disk could bring
  // back an unpaid boost at the next start.
  EXPECT_EQ(engine::Prefs::GetInt(PlayerData::key_speedInUse, 0), 0);
  engine::Prefs::Close();
}

TEST_F(ItemBar, AddPeopleBoughtWithGoldNeedsThePriceAndGivesTheMembersOnce) {
  // The golds are one coin short and the exact price. Unlike the speed boost, a refused purchase
  // here sends no analytics event, and a successful one sends a single event with the coins left.
  struct Case {
    int gold;
    const char* toast;
    int members;
    std::vector<std::string> sent;
    std::vector<std::string> events;
  } cases[] = {
      {99, "Shortage of gold coins", 0, {}, {}},
      {100,
       "Purchase success",
       10,
       {"GoldChange False", "UpdateMember 10"},
       {"game_people_coi_get{range_num=0, player_coins=0, if_play=0}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold);
    data.adAddMember = 0;
    data.SetGoldNum(c.gold - data.GetGoldNum(), false);
    toasts.clear();
    sent.clear();
    Events();
    items.addPeopleBtn->onClick.Invoke();
    EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
    EXPECT_EQ(data.adAddMember, c.members);
    EXPECT_EQ(data.GetGoldNum(), c.gold - (c.members > 0 ? 100 : 0));
    EXPECT_EQ(items.addPeopleUseState->activeSelf(), c.members > 0);
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(Events(), c.events);
  }
}

TEST_F(ItemBar, APriceTagShowsOnlyWhileAnItemIsNeitherInStockNorChosen) {
  // Names the record's methods and the bar's widgets for one item through pointers, so a single
  // loop can run the same checks on all three.
  struct Stock {
    const char* name;
    int (PlayerData::*stock)() const;
    int (PlayerData::*add)(int);
    engine::Handle<SceneObject>* price;
    engine::Handle<engine::Text>* count;
  } all[] = {
      {"speed", &PlayerData::GetSpeedTimes, &PlayerData::AddSpeedTimes, &items.goldSpeed, &items.text_speed},
      {"magnet", &PlayerData::GetMagneticTimes, &PlayerData::AddMagneticTimes, &items.goldMagnetic,
       &items.text_magnetic},
      {"add people", &PlayerData::GetAddPeopleTimes, &PlayerData::AddAddPeopleTimes, &items.goldAddPeople,
       &items.text_add_people},
  };
  PlayerData& record = PlayerData::Instance();
  for (const Stock& item : all) {
    // The adder takes a change, so the wanted stock less the present one is added: going from 1 to
    // 2 adds 1. The record is changed behind the bar's back, which is why a refresh must follow
    // before the widgets are read.
    for (int stock : {0, 1, 2}) {
      SCOPED_TRACE(std::string(item.name) + " with " + std::to_string(stock));
      (record.*item.add)(stock - (record.*item.stock)());
      items.RefreshBuffInfo();
      EXPECT_EQ((*item.price)->activeSelf(), stock == 0);
      // An empty stock shows no text rather than "0".
      EXPECT_EQ((*item.count)->text(), stock == 0 ? "" : std::to_string(stock));
    }
  }
}

TEST_F(ItemBar, StockIsSpentFirstAndEachItemIsChosenOncePerMatch) {
  data.AddSpeedTimes(2);
  data.AddAddPeopleTimes(1);
  data.SetGoldNum(1000, false);
  items.RefreshBuffInfo();
  EXPECT_EQ(items.text_speed->text(), "2");
  EXPECT_FALSE(items.goldSpeed->activeSelf()) << "owned: no price";
  // Drops what the preparation sent, such as a gold change, so the list below holds only the
  // results of the clicks.
  sent.clear();

  // The first click takes one from the stock of 2 and marks the item as chosen. The second finds
  // the mark and only toasts, so 1 is left. Add people goes the same way from 1 to 0, and its
  // second click must not fall through to buying with the 1000 coins.
  items.speedBtn->onClick.Invoke();
  items.speedBtn->onClick.Invoke();
  items.addPeopleBtn->onClick.Invoke();
  items.addPeopleBtn->onClick.Invoke();
  EXPECT_EQ(data.GetSpeedTimes(), 1);
  EXPECT_EQ(data.GetAddPeopleTimes(), 0);
  EXPECT_EQ(data.GetGoldNum(), 1000) << "nothing bought";
  EXPECT_EQ(data.adAddMember, 10);
  EXPECT_EQ(sent, (std::vector<std::string>{"UseBuff speed", "UpdateMember 10"})) << "each sent once";
  EXPECT_EQ(toasts, (std::vector<std::string>{"Speed boost taken from stock", "Props have been used",
                                              "Extra people taken from stock", "Props have been used"}))
      << "a boost from stock says so, never that it was bought";
  EXPECT_EQ(items.text_speed->text(), "1");
  EXPECT_TRUE(items.buffSpeed->activeSelf());
  EXPECT_TRUE(items.addPeopleUseState->activeSelf());
  // The range_num here is the stock before the click, 2 and 1, and the coins are untouched.
  EXPECT_EQ(Events(), (std::vector<std::string>{"game_speed_use_click{range_num=2, player_coins=1000, if_play=0}",
                                                "game_people_use_click{range_num=1, player_coins=1000, if_play=0}"}));
}

TEST_F(ItemBar, AVideoGrantsAnItemOnlyWhenItPaysOut) {
  EXPECT_FALSE(items.adMagnetic->gameObject().activeSelf());
  // Videos are loaded for the magnet and for add people but not for speed, so the speed item's
  // video button must stay hidden after the refresh.
  host.loadedPlacements = {"8_300", "8_270"};
  items.Refresh();
  EXPECT_TRUE(items.adMagnetic->gameObject().activeSelf()) << "shown as soon as a video is ready";
  EXPECT_TRUE(items.adAddPeople->gameObject().activeSelf());
  EXPECT_FALSE(items.adSpeed->gameObject().activeSelf());

  items.adMagnetic->onClick.Invoke();
  EXPECT_FALSE(items.adMagnetic->interactable()) << "no second video while one is up";
  Answer("OnMessage", "8_300##4");  // closed before the reward
  EXPECT_TRUE(items.adMagnetic->interactable());
  EXPECT_EQ(data.GetMagneticTimes(), 0);

  items.adMagnetic->onClick.Invoke();
  // The same closing answer as before, but now after the one ending in 5, which is the reward. The
  // pair together must add exactly one magnet.
  Answer("OnMessage", "8_300##5");
  Answer("OnMessage", "8_300##4");
  EXPECT_EQ(data.GetMagneticTimes(), 1);
  EXPECT_EQ(items.text_magnetic->text(), "1");

  data.SetAdTimes(3);
  items.adAddPeople->onClick.Invoke();
  Answer("OnMessage", "8_270##5");
  Answer("OnMessage", "8_270##4");
  EXPECT_EQ(data.GetAddPeopleTimes(), 1);
  EXPECT_EQ(data.GetAdTimes(), 4);
  std::vector<std::string> events = Events();
  // Looks for two particular events instead of comparing the whole list, which also holds whatever
  // else the videos caused. The number in the second event, 3, is one less than the final count of
  // videos.
  EXPECT_NE(std::find(events.begin(), events.end(), "game_range_vid_get{range_num=0, player_coins=0, if_play=0}"),
            events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), R"(game_level_box{playe_day_num="game3"})"), events.end());
}

TEST_F(ItemBar, ASecondSetupBindsEachButtonOnceAndKeepsOtherListeners) {
  int sounds = 0;
  // Added between the two Setups, so the second one finds a foreign listener beside its own. If it
  // emptied the button's whole list before binding again, `sounds` would stay 0.
  items.speedBtn->onClick.AddListener([&sounds] { ++sounds; });
  items.Setup(*owner, Toast());
  // With one in stock the click needs no gold, so UseBuff is the only message to expect; a
  // purchase would put a GoldChange before it.
  data.AddSpeedTimes(1);
  sent.clear();
  items.speedBtn->onClick.Invoke();
  EXPECT_EQ(sent, std::vector<std::string>{"UseBuff speed"});
  EXPECT_EQ(sounds, 1) << "the click sound is not the bar's to remove";
}

}  // namespace
