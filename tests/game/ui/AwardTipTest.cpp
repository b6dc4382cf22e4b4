#include "game/ui/AwardTip.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataFixture.h"
#include "game/match/GameConfig.h"
#include "game/ui/HomePanel.h"

using game::AwardTip;
using game::HomePanel;

namespace {

TEST(HomePanelWheelText, ShowsReceiveWhenDueAndUncappedMinutesOtherwise) {
  struct Case {
    int seconds;
    const char* shown;
  } cases[] = {{0, "Receive"}, {-3, "Receive"}, {59, "00:59"}, {61, "01:01"}, {3725, "62:05"}};
  for (const Case& c : cases) EXPECT_EQ(HomePanel::WheelText(c.seconds), c.shown) << c.seconds;
}

class WheelCooldown : public PlayerDataFixture {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    AwardTip::ResetForTests();
  }
  void TearDown() override {
    AwardTip::ResetForTests();
    PlayerDataFixture::TearDown();
  }
  AwardTip& Start(std::vector<int> times) {
    engine::SceneObject::Create("GameConfig")->AddComponent<game::GameConfig>()->awardWheelTime = std::move(times);
    return AwardTip::Instance();
  }
};

TEST_F(WheelCooldown, FirstSpinAfterTheFirstWaitThenTheLastWaitRepeatsAndBoughtSpinsDoNotMoveTheClock) {
  AwardTip& tip = Start({60, 300});
  EXPECT_EQ(tip.GetNextTime(), 60) << "counted from the first read of the wheel time";
  clock->AdvanceSeconds(59);
  tip.AwardSucces();  // a spin bought while waiting
  EXPECT_EQ(tip.GetNextTime(), 1);
  clock->AdvanceSeconds(1);
  EXPECT_EQ(tip.GetNextTime(), 0);
  tip.AwardSucces();
  EXPECT_EQ(tip.GetNextTime(), 300);
  clock->AdvanceSeconds(400);
  tip.AwardSucces();
  EXPECT_EQ(tip.GetNextTime(), 300);
  EXPECT_EQ(game::PlayerData::Instance().GetWheelNum(), 2);

  AwardTip::ResetForTests();  // a new start reads the record again
  EXPECT_EQ(AwardTip::Instance().GetNextTime(), 300);
}

TEST_F(WheelCooldown, NoWaitingTimesMakeEverySpinFree) {
  AwardTip& tip = Start({});
  EXPECT_EQ(tip.GetNextTime(), 0);
  tip.AwardSucces();
  EXPECT_EQ(tip.GetNextTime(), 0);
}

}  // namespace
