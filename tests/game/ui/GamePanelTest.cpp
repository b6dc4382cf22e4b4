/*
 * Drives the in-match HUD through a simulated match and checks its clock, rank rows, gift toast,
 * kill notice, drag hint and the panels it opens. Most tests start a fight, open the HUD, change
 * the world by kills, added members or messages, and then read the HUD's widgets. Rank rows change
 * when the roster recounts its ranks, so RecountRank has to follow a change of crowd sizes. Other
 * panels are replaced by SpyPanel, whose list of openings shows what was opened and with which
 * arguments. Some effects arrive a frame later, which is why the number of frames run before a
 * check matters.
 */
#include "game/ui/GamePanel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "game/crowd/RoleControl.h"
#include "game/data/PlayerData.h"
#include "game/ui/CrowdColour.h"
#include "game/ui/TimeInfo.h"

namespace {

using game::MsgType;
using game::PanelName;
using hud_test::SpyPanel;

// Fills a TimeInfo by hand and calls Show directly, so no HUD or match is needed for it.
TEST(TimeInfo, ShowsMinutesAndSecondsAndTheFinalCountdown) {
  engine::SceneObject* root = engine::SceneObject::Create("clock");
  game::TimeInfo clock;
  clock.text_time = hud_test::TextNode("Time", *root);
  engine::SceneObject& countDown = hud_test::Node("CountDown", *root);
  clock.obj_countDown = &countDown;
  clock.text_countDown = hud_test::TextNode("Value", countDown);
  struct Case {
    float remain;
    const char* clock;
    bool counting;
    const char* count;
  };
  // Time is cut down to whole seconds, not rounded: 125.4 gives 02:05 and 9.9 gives 9. The
  // countdown starts at exactly 10, so 10.01 still hides it although the clock reads 00:10 in both
  // cases. Below zero both texts stay at zero.
  const Case cases[] = {
      {125.4f, "02:05", false, ""}, {60, "01:00", false, ""},   {10.01f, "00:10", false, ""},
      {10.0f, "00:10", true, "10"}, {9.9f, "00:09", true, "9"}, {0, "00:00", true, "0"},
      {-1.5f, "00:00", true, "0"},  // a long last frame steps past the end
  };
  for (const Case& c : cases) {
    // Emptied before each call, so an empty text afterwards proves that Show wrote no count while
    // the countdown is hidden.
    clock.text_countDown->set_text("");
    clock.Show(c.remain);
    EXPECT_EQ(clock.text_time->text(), c.clock) << c.remain;
    EXPECT_EQ(countDown.activeSelf(), c.counting) << c.remain;
    EXPECT_EQ(clock.text_countDown->text(), c.count) << c.remain;
  }
  // This test has no fixture to clear the scene, so it removes its own nodes.
  engine::Runtime::Reset();
}

// Adds a larger field of robots and a few readers to the shared HUD world.
class Hud : public hud_test::HudWorld {
 protected:
  // Seven competitors: the player and six robots.
  void SixRobots() {
    config->robotNum = 6;
    // Adds start places for slots 3 to 5, at x = 160, 200 and 240, to those the configuration
    // already has. It has to run before Fighting, which creates the robots.
    for (int i = 3; i < 6; ++i) {
      config->robotBornPos.push_back({40.0f * (i + 1), 0, 0});
      config->robotBornAngle.push_back({0, 90, 0});
    }
  }
  // Reads the names as the rows display them, in row order, so comparing two lists also checks the
  // order.
  static std::vector<std::string> Names(const std::vector<engine::Handle<game::RankItem>>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row->text_playername->text());
    return out;
  }
  // The lookup throws for a role whose resID is not in the table, so a bad set-up fails loudly.
  static engine::Color Colour(const game::Role& role) {
    return game::GameConfig::Instance()->ResCfg().at(role.resID).color;
  }
};

TEST_F(Hud, RowsShowTheTopRanksAndTheOwnRowAlwaysShowsThePlayer) {
  SixRobots();
  Fighting();
  game::GamePanel* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  // Robots 0 and 1 tie for the lead, robot 2 third, robot 3 fourth; the player and the rest trail.
  Robot(0)->control->AddMenber(5, "run");
  Robot(1)->control->AddMenber(5, "run");
  Robot(2)->control->AddMenber(3, "run");
  Robot(3)->control->AddMenber(2, "run");
  // Planted in every top row, so that a row which RecountRank fails to refill shows up in the
  // comparison.
  for (const auto& row : hud->TopRank) row->text_playername->set_text("untouched");
  Roster().RecountRank();

  std::vector<std::string> expected;
  // The expected list is built from the roster's own ranks. It therefore follows whichever order
  // the roster gives the two tied leaders, and the set compared further down accepts either.
  for (int rank = 1; rank <= kRows; ++rank) {
    for (const auto& role : Roster().Roles()) {
      if (role->Rank() == rank) expected.push_back(role->Name());
    }
  }
  EXPECT_EQ(Names(hud->TopRank), expected);
  EXPECT_EQ(Robot(3)->Rank(), 4);
  for (const std::string& shown : Names(hud->TopRank)) EXPECT_NE(shown, Robot(3)->Name()) << "rank 4 has no row";
  std::set<std::string> tied{Robot(0)->Name(), Robot(1)->Name()};
  EXPECT_EQ(tied, (std::set<std::string>{expected[0], expected[1]})) << "tied leaders share the first two rows";

  game::RankItem& first = *hud->TopRank[0];
  EXPECT_EQ(first.text_ranknum->text(), "#1");
  // The escape is the multiplication sign, written before the crowd size.
  EXPECT_EQ(first.text_peoplenum->text(), "\u00D7" + std::to_string(Robot(0)->Score()));

  // Guards the checks below: they would not test the separate row if the player stood among the
  // top ones.
  ASSERT_GT(Player()->Rank(), kRows);
  game::RankItem& own = *hud->selfRank;
  EXPECT_EQ(own.text_playername->text(), Player()->Name());
  EXPECT_EQ(own.text_ranknum->text(), "#" + std::to_string(Player()->Rank()));
  EXPECT_EQ(own.text_peoplenum->text(), "\u00D7" + std::to_string(Player()->Score()));
}

TEST_F(Hud, TheOwnRowIsFilledWithTheCrowdColourAndOtherRowsWriteInIt) {
  Fighting();
  game::GamePanel* hud = OpenHud();
  Roster().RecountRank();
  game::RankItem& own = *hud->selfRank;
  EXPECT_EQ(own.bg->color(), Colour(*Player()));
  for (engine::Text* t : {own.text_ranknum.get(), own.text_playername.get(), own.text_peoplenum.get()}) {
    EXPECT_EQ(t->color(), engine::Color::white());
  }
  for (const auto& row : hud->TopRank) {
    // A row does not tell which role it shows, so the role is found by its name. This needs names
    // that differ, since the last match wins.
    const game::Role* shown = nullptr;
    for (const auto& role : Roster().Roles()) {
      if (role->Name() == row->text_playername->text()) shown = role.get();
    }
    ASSERT_NE(shown, nullptr);
    engine::Color c = Colour(*shown);
    // Half-transparent black is what the template gives a row; just the text and the icon take the
    // rival's colour.
    EXPECT_EQ(row->bg->color(), engine::Color(0, 0, 0, 0.5f)) << "other rows keep their background";
    for (engine::Graphic* g : std::initializer_list<engine::Graphic*>{
             row->text_ranknum.get(), row->text_playername.get(), row->text_peoplenum.get(), row->img_people.get()}) {
      EXPECT_EQ(g->color(), c);
    }
    for (engine::Text* t : {row->text_ranknum.get(), row->text_playername.get(), row->text_peoplenum.get()}) {
      EXPECT_EQ(t->settings.outlineColor, game::OutlineFor(c)) << "coloured text keeps an outline it reads against";
    }
  }
}

TEST_F(Hud, APlayerInTheTopRowsIsMarkedThereAndNotListedAgainBelow) {
  Fighting();
  game::GamePanel* hud = OpenHud();
  game::RankItem& own = *hud->selfRank;
  // Twenty extra people lift the player to the lead, which the assertion below confirms.
  Player()->control->AddMenber(20, "run");
  Roster().RecountRank();
  ASSERT_EQ(Player()->Rank(), 1);
  game::RankItem& first = *hud->TopRank[0];
  EXPECT_EQ(first.text_playername->text(), Player()->Name());
  EXPECT_EQ(first.bg->color(), Colour(*Player())) << "the player's row is marked as theirs";
  EXPECT_FALSE(own.gameObject().activeSelf()) << "one row per competitor";

  // On the last top row the player is still listed there only.
  Robot(0)->control->AddMenber(30, "run");
  Robot(1)->control->AddMenber(31, "run");
  Roster().RecountRank();
  ASSERT_EQ(Player()->Rank(), kRows);
  EXPECT_EQ(hud->TopRank[kRows - 1]->text_playername->text(), Player()->Name());
  EXPECT_FALSE(own.gameObject().activeSelf());

  // Overtaken and out of the top rows: the own row comes back, the top row belongs to a rival again.
  for (int slot = 0; slot < 3; ++slot) Robot(slot)->control->AddMenber(40 + slot, "run");
  // The additions pile up: robot 0 has now been given 70, robot 1 72 and robot 2 42, against the
  // player's 20, so three rivals are ahead and the player has lost the last top row.
  Roster().RecountRank();
  ASSERT_GT(Player()->Rank(), kRows);
  EXPECT_EQ(first.bg->color(), engine::Color(0, 0, 0, 0.5f)) << "a rival's row on the template's background";

  // A competitor not ranked yet (rank 0) has no row; a HUD without an own row still fills the rest.
  Roster().AddRoleForTests(std::make_shared<game::Role>());
  // Only the panel's handle is cleared; the node itself lives on. UpdateRank then leaves it alone,
  // so it must still be visible with the text it had before.
  hud->selfRank = nullptr;
  hud->UpdateRank();
  EXPECT_TRUE(own.gameObject().activeSelf());
  EXPECT_EQ(own.text_playername->text(), Player()->Name());
  EXPECT_NE(first.text_playername->text(), Player()->Name());
  EXPECT_EQ(first.bg->color(), engine::Color(0, 0, 0, 0.5f)) << "a rival's row on the template's background";
}

TEST_F(Hud, ThePlayersRowWritesInAnInkThatReadsOnItsCrowdColour) {
  // A pale yellow crowd: white on it reads no better than 1.3 : 1.
  const engine::Color pale(0.94f, 0.89f, 0.26f, 1);
  // Skin numbers start at 1 and the list at 0. Init has to follow the change so that ResCfg hands
  // out the new colour, and both have to precede the fight that uses it.
  config->resCfg[kPlayerSkin - 1].color = pale;
  config->Init();
  Fighting();
  game::RankItem& own = *OpenHud()->selfRank;
  Roster().RecountRank();  // the player, alone, trails the robots
  ASSERT_EQ(own.bg->color(), pale);
  for (engine::Text* t : {own.text_ranknum.get(), own.text_playername.get(), own.text_peoplenum.get()})
    EXPECT_GE(game::ContrastRatio(t->color(), pale), 4.5f) << t->text();
}

TEST_F(Hud, TheGiftToastComesWithTheExtraPeopleItPromises) {
  struct Case {
    int status;
    int members;  // the template's gift
  };
  // The cases are a normal gift, the smallest one, an empty one, and a status of 100, at which no
  // gift is made at all.
  for (Case c : {Case{0, 10}, Case{0, 1}, Case{0, 0}, Case{100, 10}}) {
    SCOPED_TRACE(std::to_string(c.status) + " " + std::to_string(c.members));
    // The order counts: the world is renewed first, then the status is stored and the scene made,
    // and the template with this case's gift is registered before the HUD opens.
    Fresh();
    game::PlayerData::Instance().SetLoadingAdStatus(c.status);
    MakeScene();  // prepared: the player's crowd waits for the fight
    const int before = Player()->MemberCount();
    engine::Resources::RegisterTemplate("Prefab/GamePanel", [c](engine::SceneObject& root) {
      hud_test::BuildHud(root, kRows);
      root.GetComponent<game::GamePanel>()->giveItemMembers = c.members;
    });
    // Listens before the HUD opens, because the gift is handed over during the opening.
    Heard gifts(MsgType::UpdateMember);
    OpenHud();
    const bool gift = c.status <= 9;
    const int given = gift ? c.members : 0;
    EXPECT_EQ(SpyPanel::Count(PanelName::Alert), gift ? 1 : 0);
    // An empty gift still shows its toast but sends no UpdateMember, so case {0, 0} expects one
    // alert and no message.
    EXPECT_EQ(gifts.count, given > 0 ? 1 : 0) << "no empty gift is handed over";
    EXPECT_EQ(Player()->MemberCount(), before + given);
    Send(MsgType::StartFight);
    Frames(2);
    // Checked again after the start, which must neither drop the extra people nor add them twice.
    EXPECT_EQ(Player()->MemberCount(), before + given) << "the fight starts with them";
  }
}

TEST_F(Hud, OnlyThePlayersKillsShowTheNoticeAFrameLaterWithTheNewCount) {
  Fighting();
  game::GamePanel* hud = OpenHud();
  engine::SceneObject& notice = *hud->killNode;
  // The victim comes first and the killer second.
  Kill(Robot(1), Robot(0));
  Frames(2);
  EXPECT_FALSE(notice.activeSelf()) << "a robot's kill";

  Kill(Robot(0), Player());
  EXPECT_FALSE(notice.activeSelf()) << "not within the dispatch";
  // The counter changes within the message itself, while the notice waits for the next frame.
  EXPECT_EQ(hud->text_killnum->text(), "1");
  Frames(1);
  EXPECT_TRUE(notice.activeSelf());
  EXPECT_EQ(hud->killValue->text(), "1");

  // Without a notice in the template nothing is shown and nothing fails.
  hud->killValue = nullptr;
  notice.SetActive(false);
  Kill(Robot(2), Player());
  Frames(2);
  EXPECT_FALSE(notice.activeSelf());
  EXPECT_EQ(hud->text_killnum->text(), "2");
}

TEST_F(Hud, DeathOpensTheKillPanelWithTheSamePayloadAndTheHudStaysOpen) {
  Fighting();
  OpenHud();
  Frames(3);
  Kill(Player(), Robot(0));
  ASSERT_EQ(SpyPanel::Count(PanelName::KillPanel), 1);
  // The arguments are the victim and then the killer, followed by a third value that is not
  // examined here.
  const game::ArgList& args = SpyPanel::openings.back().args;
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(*game::ArgAt<std::shared_ptr<game::Role>>(args, 0), Player());
  EXPECT_EQ(*game::ArgAt<std::shared_ptr<game::Role>>(args, 1), Robot(0));
  EXPECT_TRUE(manager->PanelIsOpen(PanelName::GamePanel));
}

TEST_F(Hud, TheEndOfTheMatchOpensTheEndPanelClosesTheHudAndTheKillPanelAndCancelsPendingPreloads) {
  struct Case {
    float endAfter;  // s of the match
    bool interstitialPending, rewardPending;
  };
  // The two match lengths separate the delayed preloads. Shortly before the end of a 3 s match
  // both are still waiting; at 29.5 s the first has already run and the second has not.
  for (Case c : {Case{3, true, true}, Case{30, false, true}}) {
    Fresh();
    Fighting(c.endAfter);
    game::GamePanel* hud = OpenHud();
    // Opened by hand, so that its closing at the end of the match can be seen.
    manager->OpenPanel(PanelName::KillPanel, {});
    // Stops half a second before the end at 30 frames a second: (3 - 0.5) * 30 = 75 frames. The 30
    // frames run further down then carry the match past its end.
    Frames(static_cast<int>((c.endAfter - 0.5f) * 30));
    EXPECT_EQ(hud->IsInvoking("LoadAd_8_160"), c.interstitialPending) << c.endAfter;
    EXPECT_EQ(hud->IsInvoking("LoadAd_8_162"), c.rewardPending) << c.endAfter;
    Frames(30);
    EXPECT_FALSE(hud->IsInvoking("LoadAd_8_160"));
    EXPECT_FALSE(hud->IsInvoking("LoadAd_8_162"));
    EXPECT_EQ(SpyPanel::Count(PanelName::EndPanel), 1);
    EXPECT_FALSE(manager->PanelIsOpen(PanelName::GamePanel));
    EXPECT_FALSE(manager->PanelIsOpen(PanelName::KillPanel));
    EXPECT_TRUE(manager->PanelIsOpen(PanelName::EndPanel));
  }
}

TEST_F(Hud, TheGiftToastShowsAtEveryStartUntilTheSecondAppStart) {
  // A status up to 9 shows the toast and 100 does not. Two openings per status expect two alerts,
  // so having shown it once does not use it up.
  for (int status : {-1, 0, 1, 100}) {
    SpyPanel::openings.clear();
    game::PlayerData::Instance().SetLoadingAdStatus(status);
    OpenHud();
    manager->ClosePanel(PanelName::GamePanel, {});
    OpenHud();
    bool shown = status <= 9;
    EXPECT_EQ(SpyPanel::Count(PanelName::Alert), shown ? 2 : 0) << status;
    if (shown) {
      EXPECT_EQ(game::ArgText(SpyPanel::openings.back().args.at(0)), "A gift");
    }
    manager->ClosePanel(PanelName::GamePanel, {});
  }
}

TEST_F(Hud, TheDragHintGoesOnceThePlayerSteersAndComesBackAtTheNextOpening) {
  Fighting();
  game::GamePanel* hud = OpenHud();
  // This reference is used again after the HUD has been closed and reopened, which relies on the
  // manager reusing the same panel object.
  engine::SceneObject& hint = *hud->guidFinger;
  Frames(2);
  EXPECT_TRUE(hint.activeSelf());
  input->SetInputting(true);
  Frames(1);
  EXPECT_FALSE(hint.activeSelf());
  // Letting go must not bring the hint back; that takes a new opening.
  input->SetInputting(false);
  Frames(2);
  EXPECT_FALSE(hint.activeSelf()) << "not again within this match";
  manager->ClosePanel(PanelName::GamePanel, {});
  OpenHud();
  EXPECT_TRUE(hint.activeSelf());
}

TEST_F(Hud, ACollectedPieceOpensTheTipWithTheSkinBeingCollected) {
  Fighting();
  OpenHud();
  Send(MsgType::CollectMsg);
  EXPECT_EQ(SpyPanel::Count(PanelName::CollectTipPanel), 0) << "no skin is being collected";
  manager->ClosePanel(PanelName::GamePanel, {});

  // A table with one skin owned from the start and one collected in pieces, whose resid is 4.
  ScratchDirectory::Write(dir / "Config" / "Json" / "SkinConfig.json",
                          R"({"dataMaps":[{"unlock":1,"resid":1,"use":0,"describe":"","img":"","tips":""},)"
                          R"({"unlock":7,"resid":4,"use":5,"describe":"","img":"","tips":"{0}/{1}"}]})");
  ReloadTables();
  // Runs after the reload, so that it works from the new table; the assertion then confirms that
  // skin 4 is the one being collected.
  game::PlayerData::Instance().AllSkinState();
  ASSERT_EQ(game::PlayerData::Instance().CurrentColloectResID(), 4);
  OpenHud();
  Send(MsgType::CollectMsg);
  ASSERT_EQ(SpyPanel::Count(PanelName::CollectTipPanel), 1);
  const auto* skin = game::ArgAt<game::SkinValue>(SpyPanel::openings.back().args, 0);
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->resid, 4);
}

}  // namespace
