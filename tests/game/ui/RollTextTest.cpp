#include "game/ui/RollText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace {

struct RollTextTest : ::testing::Test {
  engine::SceneObject* label = engine::SceneObject::Create("Gold");
  engine::Text* text = label->AddComponent<engine::Text>();
  game::RollText* roll = label->AddComponent<game::RollText>();
  int Shown() const { return std::stoi(text->text()); }
  // Steps until the roll stops; the shown values on the way.
  std::vector<int> RollOut(float& seconds) {
    std::vector<int> shown;
    seconds = 0;
    while (roll->isPlaying() && seconds < 5) {
      engine::Runtime::Step(1.0f / 30);
      seconds += 1.0f / 30;
      shown.push_back(Shown());
    }
    return shown;
  }
};

TEST_F(RollTextTest, ARollRisesSteadilyAndLandsOnTheTargetInAboutPoint91Seconds) {
  roll->SetNumber(100);
  EXPECT_EQ(Shown(), 100);
  roll->RollNumber(250);
  float seconds = 0;
  std::vector<int> shown = RollOut(seconds);
  EXPECT_NEAR(seconds, 1 / 1.1f, 2.0f / 30 + 0.01f);  // progress reaches 1, then one frame to land
  EXPECT_EQ(shown.back(), 250);
  for (size_t k = 1; k < shown.size(); ++k) EXPECT_GE(shown[k], shown[k - 1]);
  // Roughly linear: halfway through the roll the label is near halfway.
  EXPECT_NEAR(shown[shown.size() / 2], 175, 12);
}

TEST_F(RollTextTest, SetNumberDuringARollChangesWhereItEnds) {
  roll->SetNumber(0);
  roll->RollNumber(300);
  for (int f = 0; f < 10; ++f) engine::Runtime::Step(1.0f / 30);
  roll->SetNumber(60);
  float seconds = 0;
  std::vector<int> shown = RollOut(seconds);
  EXPECT_EQ(roll->Number(), 60);
  EXPECT_EQ(shown.back(), 60);
}

}  // namespace
