/*
 * Checks the validation of a robot setup, the lookup tables built from its resource rows, and the
 * mapping of a value through a curve. MakeUsable fills a config that Check accepts, and the test
 * then breaks one part at a time. Init builds the tables from resCfg, so it is called again
 * whenever the rows change.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/roster/GameConfig.h"

using game::GameConfig;

namespace {

class GameConfigTest : public ::testing::Test {
 protected:
  GameConfig* config = engine::SceneObject::Create("config")->AddComponent<GameConfig>();
  // Replaces whole lists instead of adding to them, so a test can call it again to undo its last
  // break before making the next one.
  void MakeUsable() {
    config->robotMoveRang = engine::SceneObject::Create("range")->AddComponent<engine::BoxCollider>();
    config->resCfg = {{1, "Charactor/A", {}}};
    config->robotBornPos.assign(8, {});
    config->robotBornAngle.assign(8, {});
    config->Init();
  }
};

TEST_F(GameConfigTest, CheckNeedsAreaTableAndASpawnPerRobot) {
  MakeUsable();
  EXPECT_TRUE(config->Check());
  config->robotBornPos.resize(7);
  EXPECT_FALSE(config->Check()) << "8 robots, 7 spawn points";
  MakeUsable();
  config->resCfg.clear();
  config->Init();
  EXPECT_FALSE(config->Check()) << "an empty resource table";
  MakeUsable();
  config->robotMoveRang.Reset();
  EXPECT_FALSE(config->Check());
}

TEST_F(GameConfigTest, InitStopsAtADuplicateIdKeepingTheRowsBeforeIt) {
  engine::LogCapture log;
  // The third row repeats id 1. Rows 1 and 2 are kept, the repeat does not overwrite
  // "Charactor/A", and id 3 is not entered although it is unique, which leaves two entries.
  config->resCfg = {{1, "Charactor/A", {}}, {2, "Charactor/B", {}}, {1, "Charactor/C", {}}, {3, "Charactor/D", {}}};
  config->Init();
  EXPECT_EQ(config->ResPathCfg().size(), 2u);
  EXPECT_EQ(config->ResCfg().size(), 2u);
  EXPECT_EQ(config->ResPathCfg().at(1), "Charactor/A");
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 1u);
}

TEST(Coord, MapsThroughTheCurveAndHoldsItsEnds) {
  // Inputs 10 to 110 map to 20 to 40. For 60 the share is (60 - 10) / 100 = 0.5, the straight
  // curve returns 0.5, and 20 + 0.5 * 20 gives 30.
  game::Coord zoom{10, 110, 20, 40, engine::AnimationCurve::Linear(0, 0, 1, 1)};
  EXPECT_FLOAT_EQ(zoom.GetValue(10), 20);
  EXPECT_FLOAT_EQ(zoom.GetValue(60), 30);
  EXPECT_FLOAT_EQ(zoom.GetValue(110), 40);
  EXPECT_FLOAT_EQ(zoom.GetValue(-500), 20);
  EXPECT_FLOAT_EQ(zoom.GetValue(5000), 40);
  EXPECT_FLOAT_EQ(zoom.MinY(), 20);
  // The input range has no width, so the share would be a division by 5 - 5 = 0; the result must
  // still be finite.
  game::Coord degenerate{5, 5, 1, 2, engine::AnimationCurve::Linear(0, 0, 1, 1)};
  EXPECT_TRUE(std::isfinite(degenerate.GetValue(5))) << "equal ends give a number, not a crash";
  EXPECT_FLOAT_EQ(game::Coord{}.GetValue(0.5f), 0) << "a curve without keys yields 0";
}

}  // namespace
