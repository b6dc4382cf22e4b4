/*
 * Spins the prize wheel in both of its modes and checks the angle it stops at, the prize it pays,
 * the buttons it shows and the cooldown. An opening without the text argument "ad" uses the timed
 * list and waits for a free spin or a paid video; with it the wheel turns at once on the reward
 * list. Either way isPause is false while the wheel turns, and the stop pays the prize and opens
 * the pop-up. Frames move the wheel, while the cooldown follows a clock that the tests advance by
 * hand.
 */
#include "game/ui/TablePanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardPanelFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/data/PlayerData.h"
#include "game/services/SoundManager.h"
#include "game/ui/GivePanel.h"
#include "game/ui/WheelSector.h"

using game::PanelName;

namespace {

// The wheel's texts: weights favour nothing, so the seeded draws below are the same on every machine.
const std::vector<std::string> kTimed = {"金币#50#0",  "加速#1#1", "金币#100#0", "磁力#1#2",
                                         "金币#200#3", "加速#2#1", "金币#500#3", "磁力#2#2"};
// A sector is kind, amount and picture index split by '#': 金币#300#3 pays 300 gold and shows
// pictures[3]. 加速 adds speed uses and 磁力 adds magnet uses. The template sets this list as config2,
// which an opening with "ad" spins on.
const std::vector<std::string> kReward = {"金币#100#0", "加速#2#1", "金币#150#0", "磁力#2#2",
                                          "金币#300#3", "加速#3#1", "金币#800#3", "磁力#3#2"};

class Wheel : public RewardPanelFixture {
 protected:
  void SetUp() override {
    RewardPanelFixture::SetUp();
    // The builder is kept and runs when the panel is opened; it captures the fixture to reach
    // pictures.
    Template(PanelName::TablePanel, [this](engine::SceneObject& root) {
      auto* p = root.AddComponent<game::TablePanel>();
      p->panel_name = PanelName::TablePanel;
      p->cyclesNum = 3;
      p->duration = 4;
      engine::SceneObject& face = Child(root, "Face");
      p->wheelNode = engine::RectOf(face);
      engine::SceneObject& items = Child(face, "Items");
      p->items = engine::RectOf(items);
      // A sector's place among these children is its index in the list, and the tests look it up
      // by that index.
      for (int i = 0; i < 8; ++i) {
        engine::SceneObject& sector = Child(items, "S" + std::to_string(i));
        Child(sector, "Icon").AddComponent<engine::Image>();
        Child(sector, "Label").AddComponent<engine::Text>();
      }
      p->wheelBtn = &Child(root, "Spin");
      p->button_ad = Child(root, "Ad").AddComponent<engine::Button>();
      engine::SceneObject& timer = Child(root, "Timer");
      p->obj_time = &timer;
      p->text_time = Child(timer, "Time").AddComponent<engine::Text>();
      // The odds list, hidden until the info button is pressed: each row a prize and its chance.
      engine::SceneObject& list = Child(root, "Odds");
      p->obj_odds = &list;
      engine::SceneObject& rows = Child(list, "Rows");
      p->oddsRows = engine::RectOf(rows);
      for (int i = 0; i < 8; ++i) {
        engine::SceneObject& row = Child(rows, "R" + std::to_string(i));
        Child(row, "Prize").AddComponent<engine::Text>();
        Child(row, "Chance").AddComponent<engine::Text>();
      }
      p->obj_close = &Child(root, "Close");
      p->obj_bg = &Child(root, "Bonus");
      p->config = kTimed;
      p->config2 = kReward;
      p->sprites = pictures;
    });
    Template(PanelName::GivePanel, [](engine::SceneObject& root) {
      auto* p = root.AddComponent<game::GivePanel>();
      p->panel_name = PanelName::GivePanel;
      // Lets the back key close the pop-up, which the last test relies on.
      p->closesOnBack = true;
      p->icon = Child(root, "Icon").AddComponent<engine::Image>();
      p->text = Child(root, "Text").AddComponent<engine::Text>();
    });
    engine::Random::InitState(5);
  }
  game::TablePanel& Open(const game::ArgList& args) {
    manager->OpenPanel(PanelName::TablePanel, args);
    // One frame runs before the checks, so the panel has updated its buttons and countdown once.
    Frame();
    return *static_cast<game::TablePanel*>(manager->GetPanel(PanelName::TablePanel));
  }
  game::GivePanel* Prize() { return static_cast<game::GivePanel*>(manager->GetPanel(PanelName::GivePanel)); }
  static bool Shown(const engine::Handle<engine::SceneObject>& o) { return o->activeSelf(); }
  static bool Shown(const engine::Handle<engine::Button>& b) { return b->gameObject().activeSelf(); }

  std::vector<std::shared_ptr<const engine::Sprite>> pictures = {Picture("coin"), Picture("speed"), Picture("magnet"),
                                                                 Picture("coins")};
  game::PlayerData& data = game::PlayerData::Instance();
};

TEST_F(Wheel, TheTargetAngleIsTheSectorPlusWholeTurnsLessTheOffset) {
  game::TablePanel& wheel = Open({});
  EXPECT_FLOAT_EQ(wheel.TargetAngle(5), 1305);  // 5 x 45 + 3 x 360
  wheel.last = 10;
  EXPECT_FLOAT_EQ(wheel.TargetAngle(5), 1295);
  wheel.num = 7;  // 360 / 7 is 51 whole degrees
  // 2 x 51 + 3 x 360 - 10 = 1172; the unrounded 51.43 degrees would give about 1172.9.
  EXPECT_FLOAT_EQ(wheel.TargetAngle(2), 102 + 1080 - 10);
}

TEST_F(Wheel, SectorsShowTheirAmountsAndPicturesAndABadPictureKeepsTheOldOne) {
  engine::LogCapture log;
  game::TablePanel& wheel = Open({});
  auto label = [&](int i) -> engine::SceneObject& {
    return wheel.items->gameObject().transform().GetChild(i)->gameObject();
  };
  EXPECT_EQ(label(4).GetComponentInChildren<engine::Text>()->text(), "200");
  EXPECT_EQ(label(4).GetComponentInChildren<engine::Image>()->sprite(), pictures[3]);
  // The closed panel object is reused by the next opening, which is why a change to its config
  // shows there.
  manager->ClosePanel(PanelName::TablePanel, {});
  // Index 9 is past the four pictures: one log line, and the sector keeps pictures[3] from the
  // first opening.
  wheel.config[4] = "金币#200#9";
  Open({});
  EXPECT_EQ(label(4).GetComponentInChildren<engine::Image>()->sprite(), pictures[3]);
  EXPECT_EQ(log.Count("转盘资源不存在"), 1u);
  std::vector<float> odds = wheel.Odds();
  ASSERT_EQ(odds.size(), 8u);
  EXPECT_FLOAT_EQ(odds[0], 12.5f);
}

TEST_F(Wheel, WhileTheCooldownRunsOnlyAVideoSpinsAndItLeavesTheCooldownAlone) {
  game::TablePanel& wheel = Open({});
  EXPECT_FALSE(Shown(wheel.wheelBtn));
  EXPECT_FALSE(Shown(wheel.button_ad)) << "no video is ready";
  EXPECT_EQ(wheel.text_time->text(), "01:00");
  EXPECT_TRUE(Shown(wheel.obj_time));
  host.loadedPlacements.insert("8_271");
  Frame();
  ASSERT_TRUE(Shown(wheel.button_ad));

  // The press hides the button at once, but the wheel starts only when the paid report arrives.
  wheel.OnClickedAd();
  EXPECT_FALSE(Shown(wheel.button_ad));
  VideoEnds("8_271", true);
  EXPECT_FALSE(wheel.isPause);
  EXPECT_FALSE(Shown(wheel.obj_close));
  EXPECT_FALSE(Shown(wheel.button_ad)) << "no buttons while it turns";
  Run(wheel.duration + 0.1f);
  ASSERT_NE(Prize(), nullptr) << "the prize shows when the wheel stops";
  EXPECT_EQ(Prize()->info, wheel.currConfig[static_cast<size_t>(wheel.rotNum)]);
  // Asked again after the stop, TargetAngle gives the same angle only because the stop leaves last
  // as it was for this spin.
  EXPECT_FLOAT_EQ(wheel.wheelNode->localRotation(), wheel.TargetAngle(wheel.rotNum));
  EXPECT_EQ(data.GetWheelNum(), 0) << "a bought spin does not restart the cooldown";
  EXPECT_GT(game::AwardTip::Instance().GetNextTime(), 50);
  EXPECT_EQ(Events("game_wheel_span").size(), 1u);
}

TEST_F(Wheel, AVideoThatDoesNotPaySpinsNothing) {
  host.loadedPlacements.insert("8_271");
  game::TablePanel& wheel = Open({});
  Frame();
  wheel.OnClickedAd();
  VideoEnds("8_271", false);
  EXPECT_TRUE(wheel.isPause);
  Frame();
  EXPECT_TRUE(Shown(wheel.button_ad)) << "offered again";
}

TEST_F(Wheel, AFreeSpinRestartsTheCooldownAndItsButtonStaysHidden) {
  // The first cooldown is 60 s, so a free spin is due when the panel opens.
  clock->AdvanceSeconds(60);
  game::TablePanel& wheel = Open({});
  ASSERT_TRUE(Shown(wheel.wheelBtn));
  EXPECT_FALSE(Shown(wheel.obj_time)) << "no countdown when the spin is due";
  float start = wheel.wheelNode->localRotation();
  wheel.OnClickedRotate();
  EXPECT_FALSE(Shown(wheel.wheelBtn));
  Run(1);
  // The target is at most 7 x 45 + 1080 = 1395 degrees. A steady turn would have made at most a
  // quarter of it, about 349, after 1 of 4 s, so passing 360 shows the easing.
  EXPECT_GT(wheel.wheelNode->localRotation(), start + 360) << "eases out: most of the turning comes first";
  Run(wheel.duration);
  EXPECT_EQ(data.GetWheelNum(), 1);
  EXPECT_EQ(game::AwardTip::Instance().GetNextTime(), 300);
  Run(1.1f);
  EXPECT_FALSE(Shown(wheel.wheelBtn));
  // About two seconds of frames have passed since the stop, but the manual clock has not moved, so
  // the full five minutes still show.
  EXPECT_EQ(wheel.text_time->text(), "05:00");

  // The next spin starts from where this one stopped and turns forward.
  int before = wheel.rotNum;
  Prize()->OnClickedGetAward();
  clock->AdvanceSeconds(300);
  Frame();
  ASSERT_TRUE(Shown(wheel.wheelBtn));
  wheel.OnClickedRotate();
  Frame();
  // The whole turns of the last spin are dropped: after sector 3 the wheel starts again at 135
  // degrees, not 1215. One frame then moves it forward by less than 200.
  float from = static_cast<float>(before * 45);
  EXPECT_GT(wheel.wheelNode->localRotation(), from);
  EXPECT_LT(wheel.wheelNode->localRotation(), from + 200);
}

TEST_F(Wheel, TheWheelTicksOnceForEverySectorItPasses) {
  ASSERT_TRUE(engine::AudioDevice::Open());
  game::SoundManager::ResetForTests();
  engine::AudioClip::Register("Sound/sfx/wheel", [] {
    return engine::AudioClip::FromSamples("Sound/sfx/wheel", 8000, 1, std::vector<float>(400, 0.1f));
  });
  ASSERT_NE(game::SoundManager::instance(), nullptr);
  game::TablePanel& wheel = Open({std::string("ad")});
  // Opening has already run one frame of the spin. The count starts after it, so that frame must
  // turn less than 45 degrees or its tick would be missed.
  int before = engine::AudioDevice::PlayCount("Sound/sfx/wheel");
  Run(wheel.duration + 0.1f);
  // From rest at 0 to 3 turns and the sector: one tick per 45 degrees.
  EXPECT_EQ(engine::AudioDevice::PlayCount("Sound/sfx/wheel") - before, 3 * 8 + wheel.rotNum);
  engine::Runtime::Reset();
  engine::AudioDevice::Close();
}

TEST_F(Wheel, TheOddsListShowsTheListOfEachOpeningAndTheInfoButtonTogglesIt) {
  // Gold is listed as a bare amount and the other kinds with an x in front: 金币#50#0 gives 50,
  // 加速#1#1 gives x1.
  struct Case {
    game::ArgList args;
    std::vector<std::string> prizes;
  } cases[] = {
      {{}, {"50", "x1", "100", "x1", "200", "x2", "500", "x2"}},
      // Filled again although the list was left hidden by the first opening.
      {{std::string("ad")}, {"100", "x2", "150", "x2", "300", "x3", "800", "x3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "timed" : "reward");
    game::TablePanel& wheel = Open(c.args);
    EXPECT_FALSE(Shown(wheel.obj_odds));
    engine::Transform& rows = wheel.oddsRows->gameObject().transform();
    ASSERT_EQ(rows.childCount(), 8);
    for (int i = 0; i < rows.childCount(); ++i) {
      // The argument true includes inactive objects, as the list is still hidden here. The texts
      // come in child order, prize before chance.
      std::vector<engine::Text*> texts = rows.GetChild(i)->gameObject().GetComponentsInChildren<engine::Text>(true);
      ASSERT_EQ(texts.size(), 2u);
      EXPECT_EQ(texts[0]->text(), c.prizes[static_cast<size_t>(i)]) << "row " << i;
      EXPECT_EQ(texts[1]->text(), "12.5%") << "row " << i;
    }
    wheel.OnClickedInfo();
    EXPECT_TRUE(Shown(wheel.obj_odds));
    wheel.OnClickedInfo();
    EXPECT_FALSE(Shown(wheel.obj_odds));
    wheel.ClosePanel();
    Frame();
  }
}

TEST_F(Wheel, RewardModeSpinsAtOnceOnItsOwnListAndCanOnlyBeClosedAtRest) {
  clock->AdvanceSeconds(60);  // a free spin would be due: reward mode ignores it
  Listen(game::MsgType::TableState);
  game::TablePanel& wheel = Open({std::string("ad")});
  EXPECT_EQ(wheel.currConfig, kReward);
  EXPECT_FALSE(wheel.isPause);
  EXPECT_TRUE(Shown(wheel.obj_bg));
  EXPECT_FALSE(Shown(wheel.wheelBtn));
  EXPECT_FALSE(Shown(wheel.button_ad));
  EXPECT_FALSE(Shown(wheel.obj_close));
  EXPECT_EQ(wheel.text_time->text(), "");
  EXPECT_FALSE(Shown(wheel.obj_time)) << "no countdown on a reward spin";
  wheel.ClosePanel();
  EXPECT_TRUE(manager->PanelIsOpen(PanelName::TablePanel)) << "close is ignored while it turns";
  Run(wheel.duration + 0.1f);
  EXPECT_TRUE(Shown(wheel.obj_close));
  EXPECT_FALSE(Shown(wheel.wheelBtn));
  EXPECT_EQ(data.GetWheelNum(), 0);
  game::WheelSector won = game::WheelSector::Parse(kReward[static_cast<size_t>(wheel.rotNum)]);
  std::vector<std::string> got = Events("game_start_over_span_got");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NE(got[0].find(won.amount), std::string::npos) << got[0];
  wheel.ClosePanel();
  EXPECT_FALSE(manager->PanelIsOpen(PanelName::TablePanel));
  // One message for the whole run: the ignored close sent none, and neither did the unclaimed
  // prize.
  EXPECT_EQ(messages, (std::vector<std::string>{"TableState[False, table]"}));

  // "ad" only counts as a string.
  game::TablePanel& timed = Open({42});
  EXPECT_EQ(timed.currConfig, kTimed);
  EXPECT_TRUE(timed.isPause);
}

// The prize is the player's from the moment the wheel stops: the pop-up only shows it, and
// however it is closed (its button, twice, or the back key) nothing more is paid.
TEST_F(Wheel, TheStopPaysThePrizeByItsTypeAndThePopUpPaysNothingMore) {
  // Each sector text is given with what it adds to gold, speed and magnet. An unknown kind (钻石)
  // and an amount that is not a number pay nothing, yet the pop-up still shows the amount text.
  struct Case {
    const char* sector;
    int gold, speed, magnet;
    const char* shown;
  } cases[] = {
      {"金币#50#0", 50, 0, 0, "50"}, {"磁力#2#2", 0, 0, 2, "2"},       {"加速#3#1", 0, 3, 0, "3"},
      {"钻石#9#0", 0, 0, 0, "9"},    {"金币#lots#0", 0, 0, 0, "lots"},
  };
  Listen(game::MsgType::TableState);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sector);
    game::TablePanel& wheel = Open({std::string("ad")});
    // Whichever sector the draw picked, it holds this case's prize.
    wheel.currConfig.assign(8, c.sector);
    // Balances carry over from case to case, so each case compares with what the player had before
    // the stop.
    int gold = data.GetGoldNum(), speed = data.GetSpeedTimes(), magnet = data.GetMagneticTimes();
    Run(wheel.duration + 0.5f);
    EXPECT_EQ(data.GetGoldNum() - gold, c.gold);
    EXPECT_EQ(data.GetSpeedTimes() - speed, c.speed);
    EXPECT_EQ(data.GetMagneticTimes() - magnet, c.magnet);
    game::GivePanel* prize = Prize();
    ASSERT_NE(prize, nullptr);
    ASSERT_TRUE(manager->PanelIsOpen(PanelName::GivePanel));
    EXPECT_EQ(prize->text->text(), c.shown);
    prize->OnClickedGetAward();
    prize->OnClickedGetAward();
    EXPECT_EQ(data.GetGoldNum() - gold, c.gold) << "the pop-up pays nothing";
    EXPECT_EQ(data.GetSpeedTimes() - speed, c.speed);
    EXPECT_EQ(data.GetMagneticTimes() - magnet, c.magnet);
    EXPECT_FALSE(manager->PanelIsOpen(PanelName::GivePanel));
    wheel.ClosePanel();
  }
  // Five cases with three messages each make 15; the second claim sends its message too, although
  // it pays nothing.
  EXPECT_EQ(messages.size(), 15u) << "each case: the two claims and the wheel's close";
  EXPECT_EQ(messages.front(), "TableState[True]");

  // Closed by the back key, or never closed at all: the prize stays paid.
  game::TablePanel& wheel = Open({std::string("ad")});
  wheel.currConfig.assign(8, "金币#20#0");
  int gold = data.GetGoldNum();
  Run(wheel.duration + 0.5f);
  // The 20 is already paid while the pop-up is open; closing it by the back key below leaves the
  // balance as it is.
  EXPECT_EQ(data.GetGoldNum(), gold + 20);
  EXPECT_TRUE(manager->CloseFrontPopup());
  EXPECT_EQ(data.GetGoldNum(), gold + 20);
  EXPECT_FALSE(manager->PanelIsOpen(PanelName::GivePanel));
}

}  // namespace
