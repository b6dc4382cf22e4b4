/*
 * Checks the daily check-in panel: what it pays, how it marks its calendar, when it closes and
 * which events it sends. Calendar registers a panel template built from a list of labels, Open has
 * the manager open it, and the tests then call OnCheck and OnClose directly in place of taps.
 * Results are read back from the panel's widgets, the shared PlayerData and the calls recorded by
 * the fake host. Since PlayerData outlives a panel, reopening shows the state left by the previous
 * visit, and a second check-in needs NextStart or SetCheck(0) first.
 */
#include "game/ui/CheckPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardPanelFixture.h"
#include "engine/ui/Slider.h"
#include "game/data/PlayerData.h"

using game::PanelName;

namespace {

// The two labels of one tile. The tests fill them with string literals, so the bare pointers stay
// valid after the entry has been copied into the template builder.
struct Entry {
  const char* day;
  const char* gold;
};

class CheckIn : public RewardPanelFixture {
 protected:
  // A calendar of these entries; `cycle` days before it starts over (0: never).
  void Calendar(std::vector<Entry> entries, int cycle) {
    // The builder takes its own copies of the list and the cycle, because Calendar's arguments are
    // gone by the time a later opening might run it.
    Template(PanelName::CheckPanel, [entries, cycle](engine::SceneObject& root) {
      auto* p = root.AddComponent<game::CheckPanel>();
      p->panel_name = PanelName::CheckPanel;
      p->cycleDays = cycle;
      p->getButton = Child(root, "Get").AddComponent<engine::Button>();
      p->day_text = Child(root, "Total").AddComponent<engine::Text>();
      p->slider_day = Child(root, "Bar").AddComponent<engine::Slider>();
      for (const Entry& e : entries) {
        engine::SceneObject& tile = Child(root, e.day);
        game::CheckPanel::Item item;
        item.day = Child(tile, "Day").AddComponent<engine::Text>();
        item.day->set_text(e.day);
        item.gold = Child(tile, "Gold").AddComponent<engine::Text>();
        item.gold->set_text(e.gold);
        item.check = &Child(tile, "Check");
        item.today = &Child(tile, "Today");
        item.locked = &Child(tile, "Locked");
        p->items.push_back(item);
      }
    });
  }
  // Opens with no arguments and casts without a check, so a Calendar must have been registered
  // first.
  game::CheckPanel& Open() {
    manager->OpenPanel(PanelName::CheckPanel, {});
    return *static_cast<game::CheckPanel*>(manager->GetPanel(PanelName::CheckPanel));
  }
  // As the start of a later day does it: the day's check-in is open again and the streak moves.
  void NextStart(int days) {
    // The clock has to move before SetLoginTime, which otherwise would record the old day; 86400
    // seconds make one day. SetCheck(0) makes the check-in available again.
    clock->AdvanceSeconds(86400.0 * days);
    data.SetCheck(0);
    data.SetLoginTime();
  }
  // Each entry's marks as one letter: c claimed, t today, l locked, - none.
  static std::string Marks(const game::CheckPanel& p) {
    // The order of the tests is the precedence of the marks: a claimed entry reads as c even if
    // its other marks are still on, and today comes before locked.
    std::string out;
    for (const auto& item : p.items) {
      EXPECT_EQ(item.isCheck, item.check->activeSelf()) << "an entry reads as claimed exactly when it shows so";
      out += item.check->activeSelf() ? 'c' : item.today->activeSelf() ? 't' : item.locked->activeSelf() ? 'l' : '-';
    }
    return out;
  }
  game::PlayerData& data = game::PlayerData::Instance();
};

TEST_F(CheckIn, AFreshPlayerSeesNoDaysCheckedInAnEmptyBarAndNoMarks) {
  // The labels are numbers of check-ins, not positions. The first check-in reaches none of 3, 7,
  // 14 or 30, so no tile is marked as today's and all four stay locked.
  Calendar({{"3", "200"}, {"7", "500"}, {"14", "800"}, {"30", "2000"}}, 0);
  Listen(game::MsgType::HomeHide);
  game::CheckPanel& panel = Open();
  EXPECT_EQ(panel.day_text->text(), "0") << "beside \"Days checked in\", before any check-in";
  EXPECT_FLOAT_EQ(panel.slider_day->value(), 0);
  EXPECT_TRUE(panel.getButton->interactable());
  EXPECT_EQ(Marks(panel), "llll");
  EXPECT_EQ(messages, (std::vector<std::string>{"HomeHide[True]"}));
  EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), R"(com.zorv.plarionAD.loadInterstitialAd("8_304"))"),
            host.calls.end());
}

TEST_F(CheckIn, AMilestonePaysItsLabelAndStaysOpenAnOrdinaryDayPaysTheFixedGoldAndCloses) {
  Calendar({{"3", "200"}, {"7", "500"}, {"14", "800"}, {"30", "2000"}}, 0);
  // Two earlier check-ins make the coming one the third, which matches the label 3, so the first
  // tile reads t before the claim.
  data.AddCheckTimes();
  data.AddCheckTimes();
  Listen(game::MsgType::HomeHide);
  game::CheckPanel& panel = Open();
  EXPECT_EQ(Marks(panel), "tlll");
  int gold = data.GetGoldNum();
  panel.OnCheck();
  // The 200 comes from the gold label of the tile that was reached.
  EXPECT_EQ(data.GetGoldNum(), gold + 200);
  EXPECT_EQ(Marks(panel), "clll");
  EXPECT_TRUE(manager->PanelIsOpen(PanelName::CheckPanel));
  EXPECT_FALSE(panel.getButton->interactable());
  EXPECT_EQ(panel.day_text->text(), "3");
  // Three check-ins on a bar that is full at thirty: 3 / 30 = 0.1.
  EXPECT_FLOAT_EQ(panel.slider_day->value(), 0.1f);

  // Reopened the same day: nothing more to take.
  panel.OnClose();
  game::CheckPanel& again = Open();
  EXPECT_FALSE(again.getButton->interactable());
  EXPECT_EQ(Marks(again), "clll");

  NextStart(1);
  again.OnClose();
  game::CheckPanel& fourth = Open();
  // Opening has already sent HomeHide[True]; clearing here leaves just what the check-in and the
  // closing send.
  messages.clear();
  gold = data.GetGoldNum();
  fourth.OnCheck();
  // The fourth check-in matches no label, so it pays the fixed 100 and no tile's amount.
  EXPECT_EQ(data.GetGoldNum(), gold + 100);
  EXPECT_FALSE(manager->PanelIsOpen(PanelName::CheckPanel)) << "no interstitial ready: it closes at once";
  EXPECT_EQ(messages, (std::vector<std::string>{"HomeHide[False]"}));
}

TEST_F(CheckIn, AnOrdinaryDayWaitsForTheInterstitialBeforeClosing) {
  Calendar({{"3", "200"}}, 0);
  // The interstitial is made ready before the check-in, which is what keeps the panel open until
  // VideoEnds reports its end.
  host.loadedPlacements.insert("8_304");
  game::CheckPanel& panel = Open();
  panel.OnCheck();
  EXPECT_TRUE(manager->PanelIsOpen(PanelName::CheckPanel));
  VideoEnds("8_304", false);
  EXPECT_FALSE(manager->PanelIsOpen(PanelName::CheckPanel));
}

TEST_F(CheckIn, TheStreakEventsGoOutOnlyOnTheirDays) {
  Calendar({{"30", "2000"}}, 0);
  // Each case sets the streak directly. Streak 8 shows that the extra event belongs to the exact
  // days 3, 7 and 30 and is not sent for every streak past 7.
  struct Case {
    int streak;
    std::vector<const char*> events;
  } cases[] = {{1, {"game_coin_daily"}},
               {3, {"game_coin_daily", "game_coin_3"}},
               {7, {"game_coin_daily", "game_coin_7"}},
               {8, {"game_coin_daily"}},
               {30, {"game_coin_daily", "game_coin_30"}}};
  for (const Case& c : cases) {
    // Without this the check-in taken in the previous case would still count as today's.
    data.SetCheck(0);
    data.SetContinueLogin(c.streak);
    game::CheckPanel& panel = Open();
    // Drops whatever the opening sent, so the names gathered below come from the check-in alone.
    host.Clear();
    panel.OnCheck();
    Frame();
    std::vector<std::string> names;
    // A recorded event is its name followed by parameters in braces; the part before the brace is
    // kept, or the whole text if there is none.
    for (const auto& e : host.firebaseEvents) names.push_back(e.substr(0, e.find('{')));
    EXPECT_EQ(names, std::vector<std::string>(c.events.begin(), c.events.end())) << "streak " << c.streak;
    manager->ClosePanel(PanelName::CheckPanel, {});
  }
}

TEST_F(CheckIn, AWeeklyCalendarGoesOnAfterAMissedDayAndStartsOverAfterTheSeventh) {
  Calendar({{"Day 1", "50"},
            {"Day 2", "80"},
            {"Day 3", "100"},
            {"Day 4", "150"},
            {"Day 5", "200"},
            {"Day 6", "300"},
            {"Day 7", "500"}},
           7);
  // Records a first login before the clock moves, so the first NextStart has a day to count from.
  data.SetLoginTime();
  std::vector<int> paid;
  std::vector<std::string> marks;
  // Nine visits cover the whole week and two days of the next one.
  for (int day = 1; day <= 9; ++day) {
    // The third visit comes after two days away: the calendar does not go back.
    NextStart(day == 3 ? 2 : 1);
    game::CheckPanel& panel = Open();
    marks.push_back(Marks(panel));
    int gold = data.GetGoldNum();
    panel.OnCheck();
    paid.push_back(data.GetGoldNum() - gold);
    // Each record holds the marks before and after the claim, parted by a slash: "tllllll/cllllll"
    // is the first day.
    marks.back().append("/").append(Marks(panel));
    panel.OnClose();
  }
  // With a cycle of 7 the eighth check-in takes entry 8 - 7 = 1 and the ninth entry 2, hence 50
  // and 80 again at the end.
  EXPECT_EQ(paid, (std::vector<int>{50, 80, 100, 150, 200, 300, 500, 50, 80}));
  EXPECT_EQ(marks[0], "tllllll/cllllll");
  EXPECT_EQ(marks[2], "cctllll/cccllll") << "after the missed day";
  EXPECT_EQ(marks[6], "cccccct/ccccccc");
  EXPECT_EQ(marks[7], "tllllll/cllllll") << "the second week starts over";
  EXPECT_EQ(data.GetContinueLogin(), 9) << "the login streak holds over the missed day";
  EXPECT_EQ(data.GetCheckTimes(), 9);
}

TEST_F(CheckIn, TheTotalGoesOnPastThirtyWithTheBarFull) {
  Calendar({{"30", "2000"}}, 0);
  // Thirty check-ins have already passed the one milestone, so its tile opens as claimed. The next
  // makes 31, and the bar stays at 1 where 31 / 30 would overrun it.
  for (int i = 0; i < 30; ++i) data.AddCheckTimes();
  game::CheckPanel& panel = Open();
  EXPECT_EQ(Marks(panel), "c");
  panel.OnCheck();
  EXPECT_EQ(panel.day_text->text(), "31");
  EXPECT_FLOAT_EQ(panel.slider_day->value(), 1);
}

}  // namespace
