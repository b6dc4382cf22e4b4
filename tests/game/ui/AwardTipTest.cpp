#include "game/ui/AwardTip.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataFixture.h"
#include "game/roster/GameConfig.h"
#include "game/ui/HomePanel.h"

namespace {

TEST(HomePanelWheelText, SaysAFreeSpinIsDueOrShowsUncappedMinutes) {
  struct Case {
    int seconds;
    const char* shown;
  } cases[] = {{0, "Free spin"}, {-3, "Free spin"}, {59, "00:59"}, {61, "01:01"}, {3725, "62:05"}};
  for (const Case& c : cases) EXPECT_EQ(game::HomePanel::WheelText(c.seconds), c.shown) << c.seconds;
}

class WheelCooldown : public PlayerDataFixture {
 protected:
  void TearDown() override {
    game::AwardTip::ResetForTests();
    PlayerDataFixture::TearDown();
  }
  game::AwardTip& Start(std::vector<int> times) {
    game::GameConfig* config = game::GameConfig::Instance();
    if (!config) config = engine::SceneObject::Create("GameConfig")->AddComponent<game::GameConfig>();
    config->awardWheelTime = std::move(times);
    game::AwardTip::ResetForTests();
    return game::AwardTip::Instance();
  }
  engine::LogCapture log;
};

TEST_F(WheelCooldown, FirstFreeAfterTheFirstWaitThenEachLaterWaitAfterEachTimedSpin) {
  game::AwardTip& tip = Start({60, 300});
  EXPECT_EQ(tip.GetNextTime(), 60) << "counted from the first read";
  clock->AdvanceSeconds(59);
  EXPECT_EQ(tip.GetNextTime(), 1);
  tip.AwardSucces();  // a spin bought while waiting
  EXPECT_EQ(tip.GetNextTime(), 1);
  EXPECT_EQ(game::PlayerData::Instance().GetWheelNum(), 0);
  clock->AdvanceSeconds(1);
  EXPECT_EQ(tip.GetNextTime(), 0);
  for (int spin = 1; spin <= 3; ++spin) {
    tip.AwardSucces();
    EXPECT_EQ(game::PlayerData::Instance().GetWheelNum(), spin);
    EXPECT_EQ(tip.GetNextTime(), 300) << "the last wait repeats, spin " << spin;
    clock->AdvanceSeconds(300);
  }
  // A new start reads the same clock back from the record.
  clock->AdvanceSeconds(-100);
  game::AwardTip::ResetForTests();
  EXPECT_EQ(game::AwardTip::Instance().GetNextTime(), 100);
}

TEST_F(WheelCooldown, TheWaitRunsOnAcrossMidnightAndAClockSetBackRestartsIt) {
  clock->Set({2026, 3, 14, 23, 59, 30, 0});
  game::AwardTip& tip = Start({60, 300});
  clock->AdvanceSeconds(45);  // 00:00:15 the next day
  EXPECT_EQ(tip.GetNextTime(), 15);
  clock->AdvanceSeconds(15);
  tip.AwardSucces();
  EXPECT_EQ(tip.GetNextTime(), 300);

  // The player sets the phone's clock back a day: the wait is the wait, not a day and a wait.
  clock->AdvanceSeconds(-86400);
  EXPECT_EQ(tip.GetNextTime(), 300);
  EXPECT_EQ(log.Count("the clock is before the last wheel spin; the wheel's wait starts again from now"), 1u);
  clock->AdvanceSeconds(300);
  EXPECT_EQ(tip.GetNextTime(), 0);
  // Forward again: the spin is due at once, and taking it counts.
  clock->AdvanceSeconds(86400);
  EXPECT_EQ(tip.GetNextTime(), 0);
  tip.AwardSucces();
  EXPECT_EQ(game::PlayerData::Instance().GetWheelNum(), 2);
}

TEST_F(WheelCooldown, AWheelWithoutWaitTimesWaitsTheFallbackAndSaysSo) {
  // Not every spin free: a tuning slip would give away the wheel's prizes without end.
  EXPECT_EQ(Start({}).GetNextTime(), game::AwardTip::fallbackWait);
  EXPECT_TRUE(log.Contains("the scene gives the wheel no wait times; a free spin comes every 300 s"));
  EXPECT_EQ(Start({-5}).GetNextTime(), 0) << "a negative wait is no wait";
}

}  // namespace
