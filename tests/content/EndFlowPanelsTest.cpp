/*
 * Drives the shipped death and end panels through the panel manager, with a recording host
 * standing in for ads and analytics. A test fills the roster, opens a panel, steps frames, clicks
 * buttons and feeds back ad answers, then checks texts, payments and events. The neighbouring
 * screens are replaced by recorders that write to the same log as the watched messages, so one
 * list shows the order of closing, restarting and opening. Roster, player record and message
 * centre are singletons, so tests with several rounds reset the roster in between and compare
 * payments with values read beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/ui/InterfaceRoot.h"
#include "content/ui/InterfaceSprites.h"
#include "content/ui/PanelRoot.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/MsgCenter.h"
#include "game/data/PlayerData.h"
#include "game/match/PlayerManager.h"
#include "game/report/MatchReporter.h"
#include "game/roster/GameConfig.h"
#include "game/roster/Role.h"
#include "game/services/ServicesFixture.h"
#include "game/ui/CrowdColour.h"
#include "game/ui/EndPanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/InterfaceAutoPilot.h"
#include "game/ui/KillPanel.h"
#include "game/ui/SettlementItem.h"
#include "game/ui/UIPanelManager.h"

using game::EndPanel;
using game::KillPanel;
using game::MsgType;
using game::PanelName;
using game::PlayerData;
using game::Role;
using game::RoleState;

namespace {

// The screens around the death and end panels, reduced to writing down what happens to them.
class RecordingPanel : public game::BasePanel {
  THRONG_COMPONENT(RecordingPanel)
 public:
  // Shared by all recorders because the panels are created from templates, out of a test's reach.
  // SetUp must point it at the fixture's log before one of them opens or closes, as it is
  // dereferenced unchecked.
  static inline std::vector<std::string>* log = nullptr;
  void OnOpenPanel(const game::ArgList& args) override {
    std::string entry = std::string("open ").append(game::PanelNameText(panel_name));
    // Just the first argument is written down, which is enough to tell a wheel opened by an ad,
    // "open TablePanel ad", from one opened without arguments.
    if (!args.empty()) entry.append(" ").append(game::ArgText(args[0]));
    log->push_back(entry);
  }
  void OnClosePanel(const game::ArgList& args) override {
    BasePanel::OnClosePanel(args);
    log->push_back(std::string("close ").append(game::PanelNameText(panel_name)));
  }
};

constexpr const char* kReviveVideo = "8_268";
constexpr const char* kWheelVideo = "8_269";
constexpr const char* kInterstitial = "8_267";

// The shipped death and end panels in the game's interface root, over a fresh player record, a
// recording host and a roster of competitors without crowds.
class EndFlow : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    engine::AppPaths::Set(THRONG_SOURCE_ASSETS, dir.path());
    content::UpdateInterfaceSprites();
    content::RegisterGameInterfaceComponents();
    content::RegisterInterfaceTemplates();
    RecordingPanel::log = &log;
    // Registered after the shipped templates and under the names the panels are opened by, so that
    // opening one of these three gives a recorder instead of the real screen.
    for (PanelName p : {PanelName::GamePanel, PanelName::HomePanel, PanelName::TablePanel}) {
      engine::Resources::RegisterTemplate("Prefab/" + std::string(game::PanelNameText(p)),
                                          [p](engine::SceneObject& root) {
                                            // The lambda holds its own copy of p, since it runs
                                            // when a panel is built, long after this loop has
                                            // ended.
                                            root.AddComponent<RecordingPanel>()->panel_name = p;
                                            root.SetActive(false);
                                          });
    }
    config = engine::SceneObject::Create("GameConfig")->AddComponent<game::GameConfig>();
    // Twelve skins cover the player's skin 1 and the robots' skins, which go up to 10 for rank 9.
    // Init follows once the table is filled, and a test that changes a colour later calls it
    // again.
    for (int id = 1; id <= 12; ++id) config->resCfg.push_back({id, "Charactor/S", CrowdColour(id)});
    config->Init();
    panels = content::BuildPanelContainer(content::BuildInterfaceRoot()).GetComponent<game::UIPanelManager>();
    StartServices();
    // The delegate is kept in a member because TearDown has to hand the same one to
    // RemoveObserver.
    listener = game::EventListenerDelegate::FromCallable(this, 1, [this](MsgType type, const game::MsgArgs&) {
      log.push_back(std::string("send ").append(game::MsgTypeName(type)));
    });
    for (MsgType t : kWatched) game::MsgCenter::Instance().RegisterObserver(t, listener);
  }
  void TearDown() override {
    // The message centre outlives the fixture and the listener writes to the fixture's log, so it
    // must be taken off before the fixture is destroyed.
    for (MsgType t : kWatched) game::MsgCenter::Instance().RemoveObserver(t, listener);
    game::PlayerManager::Instance().ResetForTests();
    ServicesFixture::TearDown();
  }
  // Red rises and green falls with the id, so no two skins share a colour: skin 2 is (0.1, 0.8,
  // 0.5) and skin 12 is (0.6, 0.3, 0.5).
  static engine::Color CrowdColour(int id) { return engine::Color(0.05f * id, 0.9f - 0.05f * id, 0.5f, 1); }

  // The player, ranked and in a state, listed first; robots after it.
  std::shared_ptr<Role> Player(int rank, RoleState state) {
    // This is the manager's own role object, not a new one, so a second call changes the role that
    // earlier panels were given.
    const auto& player = game::PlayerManager::Instance().LocalPlayer();
    player->name = "me";
    player->resID = 1;
    player->groupName = game::RoleGroup::Player1;
    player->state = state;
    player->SetRank(rank);
    game::PlayerManager::Instance().AddRoleForTests(player);
    return player;
  }
  std::shared_ptr<Role> Robot(const std::string& name, int rank, RoleState state = RoleState::Complate) {
    auto robot = std::make_shared<Role>();
    robot->name = name;
    // Skin 1 belongs to the player, so robots start at 2: the robot of rank 1 wears skin 2 and
    // that of rank 9 wears skin 10.
    robot->resID = rank + 1;
    // The group follows from the rank, so robots need different ranks to be in different groups.
    robot->groupName = static_cast<game::RoleGroup>(21 + rank);
    robot->state = state;
    robot->SetRank(rank);
    game::PlayerManager::Instance().AddRoleForTests(robot);
    return robot;
  }
  // Nine competitors, the player at `rank`, robots in the other places.
  void Roster(int rank, RoleState state) {
    // The player goes in first whatever the rank, so the roster is not in rank order and the end
    // screen has to place the rows by rank itself.
    Player(rank, state);
    for (int r = 1; r <= 9; ++r) {
      if (r != rank) Robot(std::string("R").append(std::to_string(r)), r);
    }
  }

  // Opens the panel as the HUD does; a frame follows, which wires the template's buttons.
  KillPanel& OpenKill(std::shared_ptr<Role> dead, std::shared_ptr<Role> killer, float time) {
    // The panel reads its arguments by position: the dead role, the killer, then the seconds
    // played.
    panels->OpenPanel(PanelName::KillPanel, {dead, killer, time});
    Frame();
    auto* panel = static_cast<KillPanel*>(panels->GetPanel(PanelName::KillPanel));
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  EndPanel& OpenEnd() {
    panels->OpenPanel(PanelName::EndPanel, {});
    Frame();
    auto* panel = static_cast<EndPanel*>(panels->GetPanel(PanelName::EndPanel));
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  static void Click(engine::Button* button) {
    // A failed assertion leaves just this helper; the test goes on without the click, so later
    // failures may follow from this one.
    ASSERT_NE(button, nullptr);
    // Raises the click event directly, without going through the pointer. The auto pilot test at
    // the end covers that path.
    button->onClick.Invoke();
  }
  static engine::Button* Named(game::BasePanel& panel, const std::string& path) {
    // A wrong path and a node without a button both give null, which Click then reports.
    engine::Transform* node = panel.transform().Find(path);
    return node ? node->gameObject().GetComponent<engine::Button>() : nullptr;
  }
  // The host's answer to a shown ad: paid out (reward, then close) or closed early.
  void AdAnswers(const std::string& placement, bool paid) {
    // The reward has to come before the close: a paid revive video sends "8_268##5" and then
    // "8_268##4", while a cancelled one sends just the second.
    if (paid) Answer("OnMessage", placement + "##5");
    Answer("OnMessage", placement + "##4");
  }
  bool Logged(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
  // A missing entry gives the log's size, which is behind every real entry. An order check
  // therefore fails if its first entry is missing but passes if its second is, so the second needs
  // a Logged check of its own.
  size_t Index(const std::string& entry) const {
    return static_cast<size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
  }
  int Events(const std::string& prefix) const {
    // The brace ends the event's name, so counting "game_start_over" does not take in
    // "game_start_over_res" or "game_start_over_span".
    return static_cast<int>(std::count_if(host.firebaseEvents.begin(), host.firebaseEvents.end(),
                                          [&](const std::string& e) { return e.starts_with(prefix + "{"); }));
  }

  static constexpr MsgType kWatched[] = {MsgType::GameRestart, MsgType::StartFight, MsgType::UpdateSkin};
  PlayerData& data = PlayerData::Instance();
  game::GameConfig* config = nullptr;
  game::UIPanelManager* panels = nullptr;
  std::vector<std::string> log;
  game::EventListenerDelegate listener;
};

TEST_F(EndFlow, DeathScreenShowsRankKillerAndTheExperienceGivenAtOnce) {
  engine::LogCapture capture;
  auto me = Player(4, RoleState::Dead);
  auto killer = Robot("B", 1);
  // Read before the panel opens, because opening is what pays the experience.
  const int exp = data.GetPlayerExp();
  data.SetPlayGameTimes(3);
  // The fraction is there on purpose: the event must report 47 whole seconds, not 48.
  KillPanel& panel = OpenKill(me, killer, 47.9f);
  EXPECT_EQ(panel.text_rank->text(), "#4");
  EXPECT_EQ(panel.text_killer->text(), "B");
  EXPECT_EQ(panel.text_reward->text(), "1");
  EXPECT_EQ(data.GetPlayerExp(), exp + 1) << "before any choice";
  EXPECT_EQ(Events("game_start_over_bekilled"), 1);
  EXPECT_NE(std::find(host.firebaseEvents.begin(), host.firebaseEvents.end(),
                      R"(game_start_over_bekilled{"play_num", 3, "play_time", 47})"),
            host.firebaseEvents.end());
  EXPECT_FALSE(panel.ad_btn->gameObject().activeSelf()) << "hidden until a frame sees the video";
  EXPECT_TRUE(std::any_of(host.calls.begin(), host.calls.end(),
                          [](const std::string& c) { return c.ends_with(R"(loadBannerAd("8_337"))"); }));
}

TEST_F(EndFlow, ADeathScreenWithoutTheRecordsShowsNoRankAndNoKiller) {
  // The helper's parameter types turn each nullptr into an empty pointer to a role, so the panel
  // gets arguments of the usual type with nobody in them.
  KillPanel& panel = OpenKill(nullptr, nullptr, 0);
  EXPECT_EQ(panel.text_rank->text(), "#0");
  EXPECT_EQ(panel.text_killer->text(), "");
}

TEST_F(EndFlow, ReviveOfferFollowsTheVideoFrameByFrameUntilTaken) {
  KillPanel& panel = OpenKill(Player(2, RoleState::Dead), Robot("B", 1), 10);
  engine::SceneObject& button = panel.ad_btn->gameObject();
  struct Step {
    bool loaded;
    bool shown;
  };
  // The video comes, goes, stays away for another frame and comes back. The repeated step shows
  // that a second frame without a video leaves the button hidden.
  for (Step s : {Step{true, true}, Step{false, false}, Step{false, false}, Step{true, true}}) {
    if (s.loaded) {
      host.loadedPlacements.insert(kReviveVideo);
    } else {
      host.loadedPlacements.erase(kReviveVideo);
    }
    Frame();
    EXPECT_EQ(button.activeSelf(), s.shown) << "video ready: " << s.loaded;
  }
  Click(panel.ad_btn.get());
  Frame();
  EXPECT_FALSE(button.activeSelf()) << "taken once, the offer is gone";
  // The last step loaded the video and the test never unloads it, so the button has to stay hidden
  // because the offer was taken, not for want of a video.
  AdAnswers(kReviveVideo, false);
  Frame();
  EXPECT_FALSE(button.activeSelf()) << "a cancelled video does not bring it back";
  EXPECT_TRUE(panels->PanelIsOpen(PanelName::KillPanel)) << "the way home remains";
  EXPECT_FALSE(Logged("send GameRestart"));
}

TEST_F(EndFlow, APaidReviveRestartsTheMatchWithTenExtraMembers) {
  // The HUD must be open beforehand, as in a real match, for the revive to have something to
  // close; "close GamePanel" heads the expected list.
  panels->OpenPanel(PanelName::GamePanel, {});
  host.loadedPlacements.insert(kReviveVideo);
  KillPanel& panel = OpenKill(Player(6, RoleState::Dead), Robot("B", 1), 33.5f);
  Frame();
  log.clear();
  Click(panel.ad_btn.get());
  EXPECT_TRUE(log.empty()) << "nothing happens before the video pays";
  AdAnswers(kReviveVideo, true);
  EXPECT_EQ(game::PlayerManager::Instance().AdMemberEx, 10);
  // The rebuilt roster is asked to put the worn skin back on before the HUD and the fight.
  const std::vector<std::string> expected = {"close GamePanel", "send GameRestart", "send UpdateSkin", "open GamePanel",
                                             "send StartFight"};
  // Comparing the whole list checks the order and also that nothing else happened, such as a visit
  // to the home screen.
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(panels->PanelIsOpen(PanelName::KillPanel));
  EXPECT_FALSE(panels->PanelIsOpen(PanelName::HomePanel));
  EXPECT_EQ(Events("game_start_over_res10"), 1);
  EXPECT_EQ(Events("ad_int_gameover"), 1);
  EXPECT_EQ(Events("game_start_over_bekilled_res"), 1);
}

TEST_F(EndFlow, LeavingGoesHomeOnlyAfterAReadyInterstitialReportsBack) {
  // Both rounds share one fixture, so the roster is reset at the start of each while the host's
  // events add up: one per round makes the 2 checked after the loop.
  for (bool interstitial : {false, true}) {
    SCOPED_TRACE(interstitial ? "interstitial ready" : "no interstitial");
    game::PlayerManager::Instance().ResetForTests();
    if (interstitial) host.loadedPlacements.insert(kInterstitial);
    KillPanel& panel = OpenKill(Player(3, RoleState::Dead), Robot("B", 1), 5);
    log.clear();
    Click(Named(panel, "Home"));
    if (interstitial) {
      EXPECT_FALSE(Logged("open HomePanel")) << "waits for the ad";
      Answer("OnMessage", std::string(kInterstitial) + "##4");
    }
    EXPECT_TRUE(Logged("open HomePanel"));
    EXPECT_LT(Index("send GameRestart"), Index("open HomePanel"));
    EXPECT_FALSE(Logged("send StartFight"));
    EXPECT_FALSE(panels->PanelIsOpen(PanelName::KillPanel));
  }
  EXPECT_EQ(Events("ad_int_gameover"), 2) << "on every way out";
}

// Nothing holds the match under a full-screen ad: when it ends there the HUD swaps the death
// screen for the end screen, and the ad's answer must neither restart nor leave over it.
TEST_F(EndFlow, AnAdAnswerAfterTheMatchEndedUnderItLeavesTheEndScreenInCharge) {
  for (bool revive : {true, false}) {
    SCOPED_TRACE(revive ? "revive video" : "leave interstitial");
    game::PlayerManager::Instance().ResetForTests();
    // Assigning the set, rather than inserting, drops the other round's placement, so each round
    // has exactly one ad ready.
    host.loadedPlacements = {revive ? kReviveVideo : kInterstitial};
    KillPanel& panel = OpenKill(Player(5, RoleState::Dead), Robot("B", 1), 115);
    Frame();
    Click(revive ? panel.ad_btn.get() : Named(panel, "Home"));
    // The match ends while the ad is up.
    panels->OpenPanel(PanelName::EndPanel, {});
    // The death screen closes while its ad is still unanswered. The log is cleared next, so
    // whatever it holds afterwards was caused by the answer.
    panels->TryClosePanel(PanelName::KillPanel, {});
    log.clear();
    if (revive) {
      AdAnswers(kReviveVideo, true);
    } else {
      Answer("OnMessage", std::string(kInterstitial) + "##4");
    }
    EXPECT_TRUE(log.empty()) << "no restart, no home screen over the end screen";
    EXPECT_TRUE(panels->PanelIsOpen(PanelName::EndPanel));
    EXPECT_FALSE(panels->PanelIsOpen(PanelName::HomePanel));
    // A watched video is still paid: the next match starts with the members, and a toast says so.
    EXPECT_EQ(game::PlayerManager::Instance().AdMemberEx, revive ? 10 : 0);
    EXPECT_EQ(panels->PanelIsOpen(PanelName::Alert), revive);
    // Clears up for the next round. With just the revive video loaded, Continue goes home without
    // waiting, and the screens it leaves open are closed here.
    Click(Named(*panels->GetPanel(PanelName::EndPanel), "Continue"));
    for (PanelName p : {PanelName::HomePanel, PanelName::Alert}) panels->TryClosePanel(p, {});
    // The revive round leaves 10 here, and the interstitial round expects 0.
    game::PlayerManager::Instance().AdMemberEx = 0;
  }
}

TEST_F(EndFlow, AnAdAnswerForAnEarlierDeathDoesNotActOnTheNextOne) {
  host.loadedPlacements = {kReviveVideo};
  KillPanel& panel = OpenKill(Player(5, RoleState::Dead), Robot("B", 1), 30);
  Frame();
  Click(panel.ad_btn.get());
  // The screen went and came back for another death before the first video answered.
  panels->TryClosePanel(PanelName::KillPanel, {});
  // The same role dies again, with another killer and time, so the dead role alone cannot tell the
  // panel which opening the late answer belongs to.
  OpenKill(game::PlayerManager::Instance().LocalPlayer(), Robot("C", 2), 60);
  log.clear();
  AdAnswers(kReviveVideo, true);
  EXPECT_FALSE(Logged("send GameRestart"));
  EXPECT_TRUE(panels->PanelIsOpen(PanelName::KillPanel)) << "the second death's choice is still the player's";
}

TEST_F(EndFlow, AWinnerIsPaidOnOpeningAndAgainOnContinue) {
  Roster(1, RoleState::Complate);
  const int gold = data.GetGoldNum();
  const int level = data.GetPlayerLevel(), exp = data.GetPlayerExp();
  // Level and experience are compared together, so that a level gained on the way does not distort
  // the sum.
  auto gained = [&] {
    return game::MatchReporter::ExperienceBetween(level, exp, data.GetPlayerLevel(), data.GetPlayerExp());
  };
  EndPanel& panel = OpenEnd();
  // The first rank is worth 20 of each. Opening pays 20 and Continue another 20, which makes the
  // 40 in the headline, while the player's row keeps showing 20.
  EXPECT_EQ(gained(), 20);
  EXPECT_EQ(data.GetGoldNum(), gold + 20);
  // The headline is what the screen pays in all, opening and continue; the row, the rank's reward.
  EXPECT_EQ(panel.text_getgold->text(), "+40");
  EXPECT_EQ(panel.text_getexp->text(), "+40");
  EXPECT_TRUE(panel.obj_twice->activeSelf()) << "the headline says why it is twice the row";
  game::SettlementItem& first = *panel.allranklist[0];
  EXPECT_EQ(first.text_level->text(), "20");
  EXPECT_EQ(first.text_gold->text(), "20");
  EXPECT_EQ(first.text_name->text(), "me");
  log.clear();
  Click(Named(panel, "Continue"));
  EXPECT_EQ(data.GetGoldNum(), gold + 40);
  EXPECT_EQ(gained(), 40);
  const std::vector<std::string> expected = {"send GameRestart", "open HomePanel"};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(panels->PanelIsOpen(PanelName::EndPanel));
  EXPECT_EQ(Events("game_start_over"), 1);
  EXPECT_EQ(Events("game_start_over_res"), 1);
}

TEST_F(EndFlow, ADeadPlayerGetsTheRankExperienceOnceOnContinueAndNoGold) {
  Roster(7, RoleState::Dead);
  const int gold = data.GetGoldNum();
  const int level = data.GetPlayerLevel(), exp = data.GetPlayerExp();
  EndPanel& panel = OpenEnd();
  // A dead player was already paid by the death screen in a real match; here the end screen opens
  // alone, so the 1 counted below comes from Continue.
  EXPECT_EQ(data.GetPlayerExp(), exp) << "nothing on opening";
  EXPECT_EQ(panel.text_getgold->text(), "+0");
  EXPECT_EQ(panel.text_getexp->text(), "+1") << "the experience of rank 7, paid once";
  EXPECT_FALSE(panel.obj_twice->activeSelf());
  EXPECT_EQ(Events("game_start_over"), 0);
  Click(Named(panel, "Continue"));
  EXPECT_EQ(data.GetGoldNum(), gold);
  EXPECT_EQ(game::MatchReporter::ExperienceBetween(level, exp, data.GetPlayerLevel(), data.GetPlayerExp()), 1);
  EXPECT_EQ(Events("game_start_over_res"), 1);
}

TEST_F(EndFlow, RowsShowEachRanksRewardsAndTheDeadShowTheirIcon) {
  // The player is added first but ranked fifth, so finding the right rewards at index 4 also
  // proves that the rows are sorted by rank.
  Player(5, RoleState::Complate);
  for (int r : {1, 2, 3, 4, 6, 7, 8}) Robot(std::string("R").append(std::to_string(r)), r);
  Robot("Gone", 9, RoleState::Dead);
  EndPanel& panel = OpenEnd();
  struct Row {
    int rank;
    const char* exp;
    const char* gold;
    bool dead;
  };
  for (Row row :
       {Row{1, "20", "20", false}, Row{2, "10", "10", false}, Row{3, "5", "5", false}, Row{4, "2", "3", false},
        Row{5, "2", "3", false}, Row{6, "2", "3", false}, Row{7, "1", "2", false}, Row{9, "1", "0", true}}) {
    SCOPED_TRACE(row.rank);
    game::SettlementItem& item = *panel.allranklist[static_cast<size_t>(row.rank - 1)];
    EXPECT_EQ(item.text_level->text(), row.exp);
    EXPECT_EQ(item.text_gold->text(), row.gold);
    EXPECT_EQ(item.img_die->gameObject().activeSelf(), row.dead);
    // A row shows either the rank text or the death icon, never both and never neither.
    EXPECT_EQ(item.text_rank->gameObject().activeSelf(), !row.dead);
  }
  EXPECT_EQ(panel.allranklist[3]->text_rank->text(), "<size=40><color=#6B7A99>4th.</color></size>")
      << "the template's rank colour as hex digits";
  EXPECT_EQ(panel.allranklist[0]->text_rank->text(), "<size=50><color=#FEE40E>1st.</color></size>");
}

TEST(SettlementItem, RankTextsUseTheFourthFormatFromFourthOn) {
  // Each channel is scaled by 255 and written as two hex digits: 0.42 gives 107 or 6B, 0.478 gives
  // 122 or 7A, and 0.6 gives 153 or 99, hence #6B7A99.
  const engine::Color grey(0.42f, 0.478f, 0.6f, 1);
  struct Case {
    int rank;
    const char* text;
  };
  // Ranks 2 and 3 have colours of their own and ignore the grey passed in. From the fourth on the
  // text is smaller, takes the given colour and ends in "th" whatever the last digit, so 21 reads
  // "21th.".
  for (Case c :
       {Case{2, "<size=50><color=#524EFC>2nd.</color></size>"}, Case{3, "<size=50><color=#F07897>3rd.</color></size>"},
        Case{11, "<size=40><color=#6B7A99>11th.</color></size>"},
        Case{12, "<size=40><color=#6B7A99>12th.</color></size>"},
        Case{13, "<size=40><color=#6B7A99>13th.</color></size>"},
        Case{21, "<size=40><color=#6B7A99>21th.</color></size>"},
        Case{22, "<size=40><color=#6B7A99>22th.</color></size>"},
        Case{23, "<size=40><color=#6B7A99>23th.</color></size>"}}) {
    EXPECT_EQ(game::SettlementItem::RankText(c.rank, grey), c.text);
  }
  // 0.0392 times 255 is just under 10 and must round to 0A rather than be cut to 09. The half
  // alpha must leave no trace in the text.
  EXPECT_EQ(game::SettlementItem::RankText(4, engine::Color(1, 0, 0.0392f, 0.5f)),
            "<size=40><color=#FF000A>4th.</color></size>")
      << "no alpha";
}

TEST_F(EndFlow, ThePlayersRowWritesOnItsCrowdColourInAnInkThatReadsWithItsOwnBackground) {
  // White on a dark crowd colour; on a light one white would vanish.
  const engine::Color dark(0.45f, 0.10f, 0.35f, 1), light(0.94f, 0.89f, 0.26f, 1);
  // Entry 0 is skin 1, the one the player wears.
  config->resCfg[0].color = dark;
  config->Init();
  Roster(2, RoleState::Complate);
  EndPanel& panel = OpenEnd();
  // Both references are read again after the second OpenEnd, so the test relies on the panel and
  // its rows being reused rather than rebuilt.
  game::SettlementItem& mine = *panel.allranklist[1];
  game::SettlementItem& other = *panel.allranklist[0];
  EXPECT_EQ(mine.bg->color(), dark);
  EXPECT_EQ(mine.Background(), panel.myBG);
  EXPECT_EQ(other.Background(), panel.otherBG);
  EXPECT_NE(panel.myBG, panel.otherBG);
  for (engine::Text* t :
       {mine.text_name.get(), mine.text_peoplenum.get(), mine.text_level.get(), mine.text_gold.get()}) {
    EXPECT_EQ(t->color(), engine::Color::white()) << t->text();
  }
  config->resCfg[0].color = light;
  config->Init();
  // The new colour shows up on the next opening, so the first end screen is left and the roster
  // cleared before the same competitors are entered again.
  Click(Named(panel, "Continue"));
  game::PlayerManager::Instance().ResetForTests();
  Roster(2, RoleState::Complate);
  OpenEnd();
  for (engine::Text* t :
       {mine.text_name.get(), mine.text_peoplenum.get(), mine.text_level.get(), mine.text_gold.get()}) {
    // The ink is judged by its contrast, not by an exact colour, so another dark ink would pass as
    // well.
    EXPECT_GE(game::ContrastRatio(t->color(), light), 4.5f) << t->text();
  }
  EXPECT_EQ(other.bg->color(), engine::Color::white());
  EXPECT_EQ(other.text_name->color(), CrowdColour(2)) << "robot R1 wears skin 2";
  EXPECT_EQ(other.img_people->color(), CrowdColour(2));
  EXPECT_EQ(mine.text_peoplenum->text(), "\u00D71");
}

TEST_F(EndFlow, TheWheelOfferNeverShowsWithoutAVideoAndOnlyOnceWithOne) {
  Roster(3, RoleState::Complate);
  EndPanel& panel = OpenEnd();
  engine::Button& button = *panel.button_ad;
  // The offer has two ways of being unseen. Before a video is ready the button's object stays
  // active with its graphic disabled and its presses refused; after a press the whole object is
  // switched off.
  engine::Graphic& look = *button.targetGraphic;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(look.enabled());
  EXPECT_FALSE(button.interactable());
  EXPECT_TRUE(button.gameObject().activeSelf()) << "never shown, so never hidden";
  EXPECT_EQ(Events("game_start_over_span"), 0);

  host.loadedPlacements.insert(kWheelVideo);
  Frame();
  EXPECT_TRUE(look.enabled());
  EXPECT_TRUE(button.interactable());
  EXPECT_EQ(Events("game_start_over_span"), 1);
  Click(&button);
  EXPECT_EQ(Events("game_start_over_span_click"), 1);
  Frame();
  EXPECT_FALSE(button.gameObject().activeSelf()) << "hidden the frame after the press";
  AdAnswers(kWheelVideo, false);
  // The flag and the button go separate ways here: the offer is armed again, yet its object
  // remains inactive, so the player cannot take it.
  EXPECT_TRUE(panel.canShowAd) << "a cancelled video re-arms the offer";
  EXPECT_FALSE(Logged("open TablePanel ad")) << "no spin without a finished video";
  EXPECT_FALSE(button.gameObject().activeSelf()) << "but the button stays hidden";

  // The next end screen of this run shows no offer either.
  Click(Named(panel, "Continue"));
  game::PlayerManager::Instance().ResetForTests();
  Roster(3, RoleState::Complate);
  OpenEnd();
  for (int i = 0; i < 3; ++i) Frame();
  // The video was never unloaded by the test, so it is not a missing video that keeps the offer
  // away on the second screen.
  EXPECT_FALSE(button.gameObject().activeInHierarchy());
}

TEST_F(EndFlow, AFinishedWheelVideoOpensTheWheelForAFreeSpin) {
  Roster(2, RoleState::Complate);
  host.loadedPlacements.insert(kWheelVideo);
  EndPanel& panel = OpenEnd();
  Frame();
  Click(panel.button_ad.get());
  EXPECT_FALSE(Logged("open TablePanel ad"));
  AdAnswers(kWheelVideo, true);
  EXPECT_TRUE(Logged("open TablePanel ad"));
  EXPECT_TRUE(panels->PanelIsOpen(PanelName::EndPanel)) << "the end screen waits beneath the wheel";
}

TEST_F(EndFlow, ContinueWithAReadyInterstitialPaysAndGoesHomeOnlyAfterIt) {
  Roster(1, RoleState::Complate);
  host.loadedPlacements.insert(kInterstitial);
  EndPanel& panel = OpenEnd();
  // Read after opening, so the winner's first 20 are already in it and the 20 expected below are
  // those of Continue alone.
  const int gold = data.GetGoldNum();
  log.clear();
  Click(Named(panel, "Continue"));
  // While the ad is up nothing may be sent, opened or paid; all of it hangs on the close answer.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(data.GetGoldNum(), gold);
  Answer("OnMessage", std::string(kInterstitial) + "##4");
  EXPECT_EQ(data.GetGoldNum(), gold + 20);
  EXPECT_TRUE(Logged("open HomePanel"));
  EXPECT_EQ(Events("ad_int_finished"), 1);
}

TEST_F(EndFlow, TheBotFingerGoesHomeAfterTheFirstDeathAndRevivesAfterTheSecond) {
  auto* pilot = engine::SceneObject::Create("pilot")->AddComponent<game::InterfaceAutoPilot>();
  host.loadedPlacements.insert(kReviveVideo);
  // Counts 30 frames to the second: 0.3 s is 9 frames and 1.5 s is 45.
  auto run = [](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) Frame();
  };
  auto videos = [&] {
    // Matches the complete recorded call, so a video shown for another placement is not counted.
    return std::count(host.calls.begin(), host.calls.end(), R"(com.zorv.plarionAD.showVideoAd("8_268"))");
  };
  OpenKill(Player(4, RoleState::Dead), Robot("B", 1), 20);
  run(0.3f);
  EXPECT_FALSE(Logged("open HomePanel")) << "a player looks at the screen first";
  run(1);
  EXPECT_TRUE(Logged("open HomePanel")) << "pressed through the pointer, not around it";
  // The revive video was ready all along, so a count of 0 means the pilot chose the way home and
  // was not forced to it.
  EXPECT_EQ(videos(), 0);
  EXPECT_EQ(pilot->presses(), 1);

  log.clear();
  // The pilot carries its count of deaths over from the first screen, which is why both deaths are
  // played within one test.
  OpenKill(game::PlayerManager::Instance().LocalPlayer(), Robot("C", 2), 40);
  run(1.5f);
  EXPECT_EQ(videos(), 1) << "the second death takes the video";
  AdAnswers(kReviveVideo, true);
  EXPECT_TRUE(Logged("send StartFight"));
  EXPECT_EQ(game::PlayerManager::Instance().AdMemberEx, 10);
}

}  // namespace
