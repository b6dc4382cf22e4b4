/*
 * Drives the skin shop and the new-skin pop-up through the shipped interface template, over a
 * small skin table written for the test. The fixture writes that table and opens a scratch player
 * record before building the panels, so a test sets up the record first, then opens a panel and
 * presses its buttons. Results are read back from three places: the panel's fields, the player
 * record and the messages sent. The record, the table, the language and the message centre are
 * shared by the whole process, so what a test changes there has to be put back.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/ScratchDirectory.h"
#include "engine/text/Translation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/MsgCenter.h"
#include "game/data/BaseArchive.h"
#include "game/data/ConfigControl.h"
#include "game/data/PlayerData.h"
#include "game/movement/CameraControl.h"
#include "game/services/AD.h"
#include "game/services/Analytics.h"
#include "game/services/PlarionManage.h"
#include "game/services/RecordingHost.h"
#include "game/ui/NewSkinPanel.h"
#include "game/ui/SkinItem.h"
#include "game/ui/SkinShopPanel.h"
#include "game/ui/UIAlertItem.h"
#include "support/CompiledCatalogue.h"

using game::MsgArgs;
using game::MsgCenter;
using game::MsgType;
using game::PanelName;
using game::PlayerData;
using game::SkinItem;
using game::SkinShopPanel;

namespace {

// One skin of each unlock type, and one of a type the game does not know.
constexpr const char* kSkins = R"({"dataMaps":[
  {"unlock":1,"resid":1,"use":1,"describe":"Free","img":"Classic"},
  {"unlock":1,"resid":2,"use":1,"describe":"Free","img":"Sunny"},
  {"unlock":2,"resid":3,"use":500,"describe":"Buy for 500 gold","img":"Mint"},
  {"unlock":3,"resid":4,"use":7,"describe":"Log in 7 days in a row","img":"Ember"},
  {"unlock":4,"resid":5,"use":60,"describe":"Finish a match with a crowd of 60","img":"Candy"},
  {"unlock":5,"resid":6,"use":50,"describe":"Take down 50 rivals","img":"Neon"},
  {"unlock":6,"resid":7,"use":5,"describe":"Reach level 5","img":"Forest"},
  {"unlock":7,"resid":8,"use":10,"describe":"Collect 10 pieces","img":"Sand"},
  {"unlock":9,"resid":9,"use":4,"describe":"Someday","img":"Odd"}]})";

// Records every message of the types the shop sends.
struct Messages {
  // Delegate() builds a new delegate on each call, so the one given for removal can match the
  // registered one only by what both carry: this object and the 0. The object must stay where it
  // is while registered, since the callable holds its address.
  Messages() {
    for (MsgType t : kTypes) MsgCenter::Instance().RegisterObserver(t, Delegate());
  }
  ~Messages() {
    for (MsgType t : kTypes) MsgCenter::Instance().RemoveObserver(t, Delegate());
  }
  // Writes a message as its type name followed by each argument after a space. UpdateSkin with the
  // argument 2 becomes "UpdateSkin 2", and with no argument plain "UpdateSkin". The tests tell a
  // preview from a return to the worn skin by that difference.
  game::EventListenerDelegate Delegate() {
    return game::EventListenerDelegate::FromCallable(this, 0, [this](MsgType type, const MsgArgs& args) {
      std::string line = std::string(game::MsgTypeName(type));
      for (const std::any& a : args) line.append(" ").append(game::ArgText(a));
      received.push_back(line);
    });
  }
  static constexpr MsgType kTypes[] = {MsgType::ShopState, MsgType::UpdateSkin};
  std::vector<std::string> received;
};

// The shipped shop template over a player record and a skin table of one skin per unlock type.
class SkinShop : public InterfaceFixture {
 protected:
  // The table is written before the archive is pointed at the folders and the configuration is
  // reset, so the rows read later are those of kSkins. The camera gets its match framing before a
  // panel can open, which gives the shop something to restore on closing.
  void SetUp() override {
    InterfaceFixture::SetUp();
    engine::Prefs::Open(dir.path());
    ScratchDirectory::Write(dir / "Config/Json/SkinConfig.json", kSkins);
    game::BaseArchive<>::UseFolders(dir.path(), THRONG_SOURCE_ASSETS);
    game::ConfigControl::ResetForTests();
    camera = engine::SceneObject::Create("CameraRig")->AddComponent<game::CameraControl>();
    camera->SetParamter(kMatchFraming);
    panels = &BuildPanels();
  }
  // The scene goes first, while the record and the table its components use are still in place.
  // The scratch folder is a member, so it is removed only after this has closed the record kept in
  // it.
  void TearDown() override {
    engine::Runtime::Reset();
    engine::Prefs::Close();
    game::ConfigControl::ResetForTests();
  }
  // The arguments go to the panel as they are. The first one names the skin to select, as in
  // Open({std::string("6")}), and without it the worn skin is selected.
  SkinShopPanel& Open(const game::ArgList& args = {}) {
    panels->OpenPanel(PanelName::SkinShopPanel, args);
    engine::Runtime::Step(1.0f / 30);  // the template's wired buttons bind on their first frame
    auto* shop = static_cast<SkinShopPanel*>(panels->GetPanel(PanelName::SkinShopPanel));
    EXPECT_NE(shop, nullptr);
    return *shop;
  }
  // Looks a tile up by its row's resid, not by its place in the list. A miss is recorded as a
  // failure and the first tile is returned so that the caller still has a reference, which needs
  // at least one tile to exist.
  SkinItem& Tile(SkinShopPanel& shop, int resid) {
    for (const auto& handle : shop.allskinitem()) {
      if (handle && handle->skinval().resid == resid) return *handle;
    }
    ADD_FAILURE() << "no tile for " << resid;
    return *shop.allskinitem().front();
  }
  // A click on the control's own button, as a finger would, a frame after it was shown (a control
  // shown this frame binds its wired operation on its first frame).
  static void Click(engine::Component& on) {
    engine::Runtime::Step(1.0f / 30);
    auto* button = on.GetComponent<engine::Button>();
    // A failed assertion here leaves only Click, and the test that called it goes on.
    ASSERT_NE(button, nullptr);
    // The listeners are invoked whether or not the button is shown. The double tap in the purchase
    // test relies on this, as the buy button is hidden by then.
    button->onClick.Invoke();
  }
  // Looks at the object's own flag, not at its parents'. A null counts as not shown, so
  // EXPECT_FALSE(Shown(...)) would also pass for a field that was never bound; the template test
  // is what checks the binding.
  static bool Shown(engine::SceneObject* o) { return o && o->activeSelf(); }
  template <class T>
  static bool Shown(const engine::Handle<T>& c) {
    return c && c->gameObject().activeSelf();
  }
  // Reads the toasts still on screen, so a toast that has run out is no longer listed. The result
  // is empty when there is no alert panel.
  std::vector<std::string> Toasts() const {
    std::vector<std::string> out;
    if (auto* alert = panels->GetPanel(PanelName::Alert)) {
      for (auto* item : alert->gameObject().GetComponentsInChildren<game::UIAlertItem>())
        out.push_back(item->text_item->text());
    }
    return out;
  }
  // The tiles that carry the worn mark.
  std::vector<int> Worn(SkinShopPanel& shop) {
    // Gathers all marked tiles instead of stopping at the first, so a mark left behind on the old
    // skin shows up as an extra number.
    std::vector<int> out;
    for (const auto& tile : shop.allskinitem())
      if (Shown(tile->obj_use.get())) out.push_back(tile->skinval().resid);
    return out;
  }

  // None of these values is 8, the zoom the template gives the shop, so a shop framing left in
  // place after closing cannot pass for this one.
  static constexpr game::CameraParamter kMatchFraming{40, 0, -60, 150, 60, 120};
  ScratchDirectory dir;
  game::CameraControl* camera = nullptr;
  game::UIPanelManager* panels = nullptr;
  // The tests count on a fresh record here: skins 1 and 2 owned, "1,2", and skin 1 worn.
  PlayerData& data = PlayerData::Instance();
};

TEST_F(SkinShop, TheShippedTemplateBindsEveryField) {
  SkinShopPanel& shop = Open();
  EXPECT_TRUE(shop.closesOnBack);
  EXPECT_TRUE(shop.text_describe && shop.text_progress && shop.text_buy && shop.slider_progress && shop.obj_use &&
              shop.obj_unuse && shop.btn_buy && shop.btn_use && shop.text_name && shop.obj_owned && shop.text_gold);
  EXPECT_FALSE(shop.obj_item->activeSelf()) << "the tile template stays hidden";
  // The count includes the row with the unknown unlock type 9: such a skin still gets a tile. The
  // hidden template is not in the list.
  ASSERT_EQ(shop.allskinitem().size(), 9u) << "a tile per skin row";
  for (const auto& tile : shop.allskinitem()) {
    EXPECT_TRUE(tile->img_icon && tile->img_bg && tile->img_choose && tile->img_no && tile->obj_use &&
                tile->text_name && tile->obj_price && tile->text_price && tile->obj_lock && tile->text_lock);
    // Tiles are placed beside the template under the same parent, so the template itself has to
    // stay inactive or it would show as a tenth tile.
    EXPECT_EQ(tile->transform().parent(), shop.obj_item->transform().parent());
    EXPECT_TRUE(tile->gameObject().activeSelf());
  }
  EXPECT_EQ(shop.cameraParamter.zoom, 8) << "the shop's framing comes from the template";

  panels->OpenPanel(PanelName::NewSkinPanel, {3});
  auto* pop = static_cast<game::NewSkinPanel*>(panels->GetPanel(PanelName::NewSkinPanel));
  ASSERT_NE(pop, nullptr);
  EXPECT_TRUE(pop->closesOnBack);
  ASSERT_TRUE(pop->img_icon && pop->text_name);
  EXPECT_EQ(pop->text_name->text(), "Mint");
  EXPECT_FALSE(pop->img_icon->enabled()) << "no icons without a window: an empty image";
}

TEST_F(SkinShop, EachUnlockTypeShowsItsConditionAndThePlayersProgress) {
  // SetGoldNum adds to the gold held and does not replace it. On a fresh record that gives 320,
  // but a second call with 300 would give 620.
  data.SetGoldNum(320, false);
  data.SetContinueLogin(3);
  data.SetPeopleNumber(42);
  data.SetKillNum(12);
  data.SetPlayerLevel(2);
  data.AddSkinColloectNum(4);
  SkinShopPanel& shop = Open();
  // Each row's progress comes from a different counter of the record, and the bar is that counter
  // over the row's "use": 320/500 is 0.64 and 42/60 is 0.7. Unlock type 9 has no counter, so it
  // stays at 0/4. Only the gold row can be bought. Skins 1 and 2 are left out because they are
  // owned from the start.
  struct Case {
    int resid;
    const char* describe;
    const char* progress;
    float bar;
    bool buy;
    const char* use;
    const char* tileText;  // the lock's progress on the tile, or the price
  } cases[] = {
      {3, "Buy for 500 gold", "320/500", 0.64f, true, "500", "500"},
      {4, "Log in 7 days in a row", "3/7", 3 / 7.0f, false, "7", "3/7"},
      {5, "Finish a match with a crowd of 60", "42/60", 0.7f, false, "60", "42/60"},
      {6, "Take down 50 rivals", "12/50", 0.24f, false, "50", "12/50"},
      {7, "Reach level 5", "2/5", 0.4f, false, "5", "2/5"},
      {8, "Collect 10 pieces", "4/10", 0.4f, false, "10", "4/10"},
      {9, "Someday", "0/4", 0, false, "4", "0/4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resid);
    SkinItem& tile = Tile(shop, c.resid);
    Click(tile);
    // Compares addresses: the selection must be this very tile, not one that shows equal data.
    EXPECT_EQ(shop.chooseitem(), &tile);
    EXPECT_EQ(shop.text_describe->text(), c.describe);
    EXPECT_EQ(shop.text_progress->text(), c.progress);
    EXPECT_NEAR(shop.slider_progress->value(), c.bar, 1e-5f);
    EXPECT_EQ(shop.text_buy->text(), c.use);
    EXPECT_EQ(Shown(shop.btn_buy), c.buy);
    EXPECT_FALSE(Shown(shop.btn_use));
    EXPECT_FALSE(Shown(shop.obj_use.get()));
    EXPECT_TRUE(Shown(shop.obj_unuse.get()));
    EXPECT_FALSE(Shown(shop.obj_owned.get()));
    // The two frames exclude each other: img_no for a selected skin that is not owned, img_choose
    // for one that is. The purchase test sees them swap.
    EXPECT_TRUE(Shown(tile.img_no)) << "a skin not owned is framed in its own way";
    EXPECT_FALSE(Shown(tile.img_choose));
    EXPECT_EQ(Shown(tile.obj_price.get()), c.buy);
    EXPECT_EQ(Shown(tile.obj_lock.get()), !c.buy);
    EXPECT_EQ((c.buy ? tile.text_price : tile.text_lock)->text(), c.tileText);
    EXPECT_EQ(tile.img_icon->color(), tile.maskColor) << "a skin not owned shows its silhouette";
  }
}

// A skin's name on its tile, over the detail and on the new-skin pop-up, and its condition, are read
// in the player's language.
TEST_F(SkinShop, NamesAndConditionsShowInThePlayersLanguage) {
  const std::filesystem::path folder = dir / "locale";
  // The msgid strings must equal the name and the condition in kSkins character for character, or
  // the lookup falls back to the text as written. The bytes C3 BC are the UTF-8 form of u with an
  // umlaut. A hex escape takes in every hex digit that follows it, which works here because the
  // next letter is r.
  ASSERT_TRUE(CompileCatalogue(folder, "de", "throng",
                               "msgid \"Mint\"\nmsgstr \"Minze\"\n\n"
                               "msgid \"Buy for 500 gold\"\nmsgstr \"F\xC3\xBCr 500 Gold kaufen\"\n"));
  engine::Translation::UseFolder(folder, "throng");
  ASSERT_TRUE(engine::Translation::Use("de"));
  SkinShopPanel& shop = Open();
  SkinItem& tile = Tile(shop, 3);
  EXPECT_EQ(tile.text_name->text(), "Minze");
  Click(tile);
  EXPECT_EQ(shop.text_name->text(), "Minze");
  EXPECT_EQ(shop.text_describe->text(), "F\xC3\xBCr 500 Gold kaufen");
  EXPECT_EQ(Tile(shop, 4).text_name->text(), "Ember") << "a name the catalogue lacks shows as written";
  panels->OpenPanel(PanelName::NewSkinPanel, {3});
  EXPECT_EQ(static_cast<game::NewSkinPanel*>(panels->GetPanel(PanelName::NewSkinPanel))->text_name->text(), "Minze");
  // The language in use outlives the fixture, so it is set back for the tests that run after this
  // one.
  engine::Translation::Use("en");
}

// With 320 gold against a price of 500 the purchase stops at the toast: gold, owned skins and worn
// skin stay as they were, and the buy button remains for another try.
TEST_F(SkinShop, BuyingWithTooLittleGoldOnlyToasts) {
  data.SetGoldNum(320, false);
  SkinShopPanel& shop = Open();
  Click(Tile(shop, 3));
  Click(*shop.btn_buy);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Gold coins are not enough"});
  EXPECT_EQ(data.GetGoldNum(), 320);
  EXPECT_EQ(data.GetBuySkinHas(), "1,2");
  EXPECT_EQ(data.GetSkinIdx(), 1);
  EXPECT_TRUE(Shown(shop.btn_buy));
}

TEST_F(SkinShop, APurchaseTakesTheGoldOnceAndWearsTheSkinAtOnce) {
  data.SetGoldNum(700, false);
  SkinShopPanel& shop = Open();
  Click(Tile(shop, 3));
  Click(*shop.btn_buy);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Purchase success"});
  // 700 held less the price of 500. The gold text below has to follow without the shop being
  // opened again.
  EXPECT_EQ(data.GetGoldNum(), 200);
  EXPECT_EQ(data.GetBuySkinHas(), "1,2,3");
  EXPECT_EQ(data.GetSkinIdx(), 3);
  EXPECT_EQ(shop.text_gold->text(), "200");
  SkinItem& bought = Tile(shop, 3);
  EXPECT_TRUE(bought.ishave());
  EXPECT_EQ(Worn(shop), std::vector<int>{3}) << "the worn mark moved to the new skin alone";
  EXPECT_EQ(shop.chooseitem(), &bought);
  EXPECT_TRUE(Shown(bought.img_choose));
  EXPECT_FALSE(Shown(bought.img_no));
  EXPECT_FALSE(Shown(shop.btn_buy));
  EXPECT_TRUE(Shown(shop.obj_use.get()));
  EXPECT_FALSE(Shown(shop.obj_unuse.get()));
  EXPECT_FALSE(Shown(bought.obj_price.get()));

  // Pressing again (a double tap) buys nothing more: the skin is owned now. The buy itself
  // refuses an owned skin too, whatever the buttons show.
  Click(*shop.btn_buy);
  // Adds to the 200 left and makes 700, so the skin's price of 500 could be paid again. Without
  // this, a lack of gold alone could explain why nothing is bought.
  data.SetGoldNum(500, false);  // enough for a second charge
  // Calls the handler directly, past the buttons, to reach the ownership check itself.
  shop.OnClickedBuy();
  EXPECT_EQ(data.GetGoldNum(), 700);
  EXPECT_EQ(data.GetBuySkinHas(), "1,2,3");
  // Only a few frames have passed since the purchase, so its toast is still on screen and a second
  // one would stand beside it.
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Purchase success"}) << "told once";
}

// The purchase events carry the gold held before the purchase, whether it succeeded or not.
TEST_F(SkinShop, EveryPurchaseIsReportedWithTheGoldHeldBefore) {
  UseRecordingHost recording;
  engine::SceneObject* sdk = engine::SceneObject::Create("PlarionManage");
  sdk->AddComponent<game::PlarionManage>();
  sdk->AddComponent<game::AD>();
  sdk->AddComponent<game::Analytics>();
  // One frame lets the service components start before the shop reports anything to them.
  engine::Runtime::Step(1.0f / 30);
  data.SetGoldNum(320, false);
  SkinShopPanel& shop = Open();
  Click(Tile(shop, 3));
  // Drops what starting up and opening the shop reported, so the list below holds the purchase
  // events alone.
  recording.host->Clear();
  Click(*shop.btn_buy);
  // Adds to the 320 still held, as the failed purchase took nothing: 620, enough for the price of
  // 500.
  data.SetGoldNum(300, false);
  Click(*shop.btn_buy);
  engine::Runtime::Step(1.0f / 30);
  // The refused purchase gives one event, with 320. The successful one gives two, the spending
  // event first, and both carry 620 although 120 is left by then. The 3 in buy_role is the skin's
  // resid.
  EXPECT_EQ(recording.host->firebaseEvents,
            (std::vector<std::string>{R"(game_buy_skin{"if_buy_suc", 0, "if_play", 0, "player_coins", 320})",
                                      R"(game_role{"game_diamond", 620, "buy_role", 3, "buy_type", "money"})",
                                      R"(game_buy_skin{"if_buy_suc", 1, "if_play", 0, "player_coins", 620})"}));
  // TearDown does not reset these two, so the test that created them does it.
  game::Analytics::ResetForTests();
  game::AD::ResetForTests();
}

TEST_F(SkinShop, WearingAnOwnedSkinMovesTheWornMark) {
  SkinShopPanel& shop = Open();
  EXPECT_EQ(Worn(shop), std::vector<int>{1});
  EXPECT_EQ(shop.chooseitem(), &Tile(shop, 1)) << "the worn skin is selected on opening";
  EXPECT_TRUE(Shown(Tile(shop, 1).img_choose)) << "framed as owned from the first opening";
  // Registered after the shop has opened, so the messages of the opening are not in the list.
  Messages sent;
  Click(Tile(shop, 2));
  EXPECT_TRUE(Shown(shop.obj_owned.get()));
  EXPECT_FALSE(Shown(shop.obj_unuse.get()));
  EXPECT_TRUE(Shown(shop.btn_use));
  EXPECT_FALSE(Shown(shop.obj_use.get()));
  Click(*shop.btn_use);
  EXPECT_EQ(data.GetSkinIdx(), 2);
  EXPECT_EQ(Worn(shop), std::vector<int>{2});
  EXPECT_FALSE(Shown(shop.btn_use));
  EXPECT_TRUE(Shown(shop.obj_use.get()));
  // Selecting the tile previews skin 2 by number. Pressing use then sends the message without a
  // number, which stands for the skin now worn.
  EXPECT_EQ(sent.received, (std::vector<std::string>{"UpdateSkin 2", "UpdateSkin"}));
}

TEST_F(SkinShop, TheShopFramingHoldsWhileOpenAndTheMatchFramingReturnsOnClose) {
  // Registered before the shop opens, unlike in the test above, because the first message of the
  // opening is checked too.
  Messages sent;
  SkinShopPanel& shop = Open({std::string("6")});
  EXPECT_EQ(camera->GetParamter().zoom, shop.cameraParamter.zoom);
  EXPECT_EQ(camera->GetParamter().pitch, shop.cameraParamter.pitch);
  EXPECT_EQ(shop.chooseitem(), &Tile(shop, 6)) << "opened on a skin not owned";
  EXPECT_EQ(sent.received.back(), "UpdateSkin 6") << "previewed on the character";
  EXPECT_EQ(sent.received.front(), "ShopState True");
  sent.received.clear();

  // The path follows the object names in the template, so renaming either object there breaks this
  // line. Click runs its frame before the press, so the checks below see the close take effect at
  // once.
  Click(*shop.transform().Find("Header/Close")->gameObject().GetComponent<engine::Button>());
  EXPECT_FALSE(panels->PanelIsOpen(PanelName::SkinShopPanel));
  game::CameraParamter restored = camera->GetParamter();
  EXPECT_EQ(restored.zoom, kMatchFraming.zoom);
  EXPECT_EQ(restored.yaw, kMatchFraming.yaw);
  EXPECT_EQ(restored.pitch, kMatchFraming.pitch);
  EXPECT_EQ(restored.acceleration, kMatchFraming.acceleration);
  EXPECT_EQ(restored.speed, kMatchFraming.speed);
  EXPECT_EQ(restored.angleSpeed, kMatchFraming.angleSpeed);
  EXPECT_EQ(sent.received, (std::vector<std::string>{"ShopState False", "UpdateSkin"})) << "the worn skin returns";

  // A preselection that names no skin leaves the worn one selected.
  SkinShopPanel& again = Open({std::string("abc")});
  EXPECT_EQ(again.chooseitem(), &Tile(again, 1));
  EXPECT_EQ(again.allskinitem().size(), 9u) << "tiles are made once";
}

TEST_F(SkinShop, ClosingTheNewSkinPopUpWearsTheSkinAndOpensTheShopOnIt) {
  panels->OpenPanel(PanelName::NewSkinPanel, {7});
  engine::Runtime::Step(1.0f / 30);
  auto* pop = panels->GetPanel(PanelName::NewSkinPanel);
  ASSERT_NE(pop, nullptr);
  Click(*pop->transform().Find("Card/Wear")->gameObject().GetComponent<engine::Button>());
  EXPECT_FALSE(panels->PanelIsOpen(PanelName::NewSkinPanel));
  // The skin is worn on the strength of the id given to the pop-up: the test sets no player level,
  // though row 7 asks for level 5.
  EXPECT_EQ(data.GetSkinIdx(), 7);
  auto* shop = static_cast<SkinShopPanel*>(panels->GetPanel(PanelName::SkinShopPanel));
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(shop->chooseitem(), nullptr);
  EXPECT_EQ(shop->chooseitem()->skinval().resid, 7);
}

// The record carries over from case to case, so the one id that is accepted has to come last:
// after it skin 6 is worn and the shop is open. 42 is a number but has no row. "6x" and "x6" hold
// a valid id next to other characters, so a reader that took only the digits would wrongly dress
// the player in skin 6.
TEST_F(SkinShop, ANewSkinPopUpDressesThePlayerOnlyInASkinOfTheTable) {
  engine::LogCapture log;
  struct Case {
    std::any id;
    int worn;
    bool shop;  // the shop opens on the skin
  } cases[] = {
      {42, 1, false}, {std::string("6x"), 1, false}, {std::string("x6"), 1, false}, {std::string("6"), 6, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(game::ArgText(c.id));
    panels->OpenPanel(PanelName::NewSkinPanel, {c.id});
    panels->GetPanel(PanelName::NewSkinPanel)->ClosePanel();
    EXPECT_EQ(data.GetSkinIdx(), c.worn);
    EXPECT_EQ(panels->PanelIsOpen(PanelName::SkinShopPanel), c.shop);
  }
}

}  // namespace
