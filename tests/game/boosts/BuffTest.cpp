/*
 * Drives the speed and magnetic buffs through the messages a match sends and checks when they
 * start, what they change and how they end. A UseBuff message carries a buff's name to the
 * manager, which holds it in `managed` until the fight starts, or plays it at once when the fight
 * is already on. The speed buff changes the speed of the leader and its members, while the
 * magnetic buff redirects the agents of neutral people nearby. Time moves only through Frames, at
 * 30 frames a second, so durations are written as frame counts.
 */
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "game/boosts/BuffManager.h"
#include "game/boosts/MagneticBuff.h"
#include "game/boosts/SpeedBuff.h"
#include "game/crowd/MemberProxy.h"
#include "game/match/MatchFixture.h"
#include "game/pathing/NavAgent.h"

using engine::Vector3;
using game::MsgType;
using game::SceneState;

namespace {

class Buffs : public match_test::MatchWorld {
 protected:
  static constexpr float kBoosted = 20;
  game::BuffManager* manager = nullptr;
  game::SpeedBuff* speed = nullptr;
  game::MagneticBuff* magnet = nullptr;

  void SetUp() override {
    MatchWorld::SetUp();
    engine::Resources::RegisterTemplate("Effect/Buff", [](engine::SceneObject&) {});
    engine::SceneObject* root = engine::SceneObject::Create("Buffs");
    engine::SceneObject* speedHolder = engine::SceneObject::Create("speed", &root->transform());
    speed = speedHolder->AddComponent<game::SpeedBuff>();
    speed->addSpeed = kBoosted;
    speed->effectTemplate = engine::Resources::Load("Effect/Buff");
    engine::SceneObject* magnetHolder = engine::SceneObject::Create("magnetic", &root->transform());
    magnetHolder->SetActive(false);  // found although inactive
    magnet = magnetHolder->AddComponent<game::MagneticBuff>();
    magnetHolder->SetActive(true);
    magnet->speed = 12;
    magnet->range = 6;
    magnet->effectTemplate = engine::Resources::Load("Effect/Buff");
    // Added last, when both holders are already children of the root. The names of those children,
    // "speed" and "magnetic", are the keys that Buff and UseBuff requests go by, so renaming a
    // holder breaks the lookups.
    manager = root->AddComponent<game::BuffManager>();
  }
  game::RoleControl* Leader() { return Player()->control.get(); }
  // A crowd standing at `pos`: neutral people on layer 20, a competitor's on its own.
  static game::Leader* Crowd(int layer, Vector3 pos, int members) {
    // The name is printed when a magnet check fails, so it tells the crowds apart: layer 20 at x
    // 30 gives "crowd on 20 at x 30". The cast drops any fraction of x.
    engine::SceneObject* body = engine::SceneObject::Create("crowd on " + std::to_string(layer) + " at x " +
                                                            std::to_string(static_cast<int>(pos.x)));
    match_test::BuildWalkingBody(*body);
    body->set_layer(layer);
    body->transform().set_position(pos);
    auto* crowd = body->AddComponent<crowd_test::TestControl>();
    crowd->resID = 12;
    crowd->AddMenber(members, "idle");
    return crowd;
  }
  // Takes std::any so that tests choose the exact type that travels in the message: a std::string,
  // a plain literal (held as const char*) or something that is no name at all, such as an int.
  static void Use(std::any name) { Send(MsgType::UseBuff, {std::move(name)}); }
};

TEST_F(Buffs, BothBuffsAreRegisteredAndStartIdle) {
  EXPECT_EQ(manager->Buff("speed"), speed);
  EXPECT_EQ(manager->Buff("magnetic"), magnet);
  EXPECT_FALSE(speed->enabled());
  EXPECT_FALSE(magnet->enabled());
}

// The two requests carry the name as different types, a std::string and a const char*, and must
// still count as the same buff: one entry is queued, and nothing changes on the leader until the
// fight begins.
TEST_F(Buffs, ASpeedBuffAskedForTwiceBeforeTheFightPlaysOnceWhenItStarts) {
  game::PlayerData::Instance().speedBuffUseFlag = true;
  MakeScene();
  Use(std::string("speed"));
  Use("speed");
  EXPECT_EQ(manager->managed, std::vector<std::string>{"speed"});
  EXPECT_FALSE(speed->enabled());
  EXPECT_EQ(Leader()->speed, config->playerSpeed);
  Send(MsgType::StartFight);
  Frames(1);
  ASSERT_EQ(scene->State(), SceneState::Fight);
  EXPECT_TRUE(speed->enabled());
  EXPECT_TRUE(manager->managed.empty());
  EXPECT_FALSE(game::PlayerData::Instance().speedBuffUseFlag) << "the item button is free for the next match";
  EXPECT_EQ(Leader()->speed, kBoosted);
  ASSERT_TRUE(speed->effect);
  EXPECT_TRUE(speed->effect->activeSelf());
}

// A boost paid for and not used before a quit is still the player's: the next start reads it back
// as in use, and the next fight plays it with no press to queue it.
TEST_F(Buffs, ABoostPaidForBeforeAQuitPlaysInTheNextFight) {
  game::PlayerData& before = game::PlayerData::Instance();
  before.SetGoldNum(500, false);
  ASSERT_EQ(before.UseBoost(game::PlayerData::Boost::Magnetic, 200), game::PlayerData::Purchase::Done);
  game::PlayerData::ResetForTests();  // the quit: what was only in memory is gone
  // The record is fetched again after the reset, and `before` is not used from here on.
  game::PlayerData& after = game::PlayerData::Instance();
  EXPECT_FALSE(after.magneticBuffUseFlag);
  after.RestoreBoostsInUse();
  EXPECT_TRUE(after.magneticBuffUseFlag);
  MakeScene();
  EXPECT_TRUE(manager->managed.empty());
  Send(MsgType::StartFight);
  Frames(1);
  ASSERT_EQ(scene->State(), SceneState::Fight);
  EXPECT_TRUE(magnet->enabled());
  EXPECT_FALSE(speed->enabled()) << "only what was paid for";
  game::PlayerData::ResetForTests();
  game::PlayerData::Instance().RestoreBoostsInUse();
  EXPECT_FALSE(game::PlayerData::Instance().magneticBuffUseFlag) << "used up: not in use after the next quit";
  // 500 coins less one price of 200 leaves 300; a second charge when the fight plays the boost
  // would leave 100.
  EXPECT_EQ(game::PlayerData::Instance().GetGoldNum(), 300) << "paid once";
}

TEST_F(Buffs, TheSpeedBuffLastsTenSecondsThenGivesBackTheSpeedTheLeaderHad) {
  Fighting();
  // Sets a speed of its own before the buff starts, so the 7 expected at the end is the value in
  // force when the buff began.
  Leader()->ChangeSpeed(7);
  Roster().LocalPlayer()->control->AddMenber(2, "run");
  Use("speed");
  EXPECT_EQ(Leader()->speed, kBoosted) << "during the fight a buff plays at once";
  Leader()->Foreach([](const game::MemberPtr& m) { EXPECT_EQ(m->speed, kBoosted); });
  // 9 * 30 + 27 is 297 frames, or 9.9 s. The next 6 make 303, or 10.1 s, so the two checks stand
  // just either side of the ten seconds.
  Frames(9 * 30 + 27);  // 9.9 s
  EXPECT_EQ(Leader()->speed, kBoosted);
  Frames(6);  // 10.1 s
  EXPECT_FALSE(speed->enabled());
  EXPECT_EQ(Leader()->speed, 7);
  Leader()->Foreach([](const game::MemberPtr& m) { EXPECT_EQ(m->speed, 7); });
  EXPECT_FALSE(speed->effect->activeSelf());
}

// The second use comes after 150 frames (5 s). 200 frames later the first run would be over at
// 350, but the second is only 6.7 s old; 110 more bring it to 310 frames, past its end. A replay
// that saved the current speed as the one to restore would give back 20 here.
TEST_F(Buffs, ReplayingARunningSpeedBuffRestartsItsTimeAndStillGivesBackTheUnboostedSpeed) {
  Fighting();
  Use("speed");
  Frames(150);
  Use("speed");
  Frames(200);
  EXPECT_EQ(Leader()->speed, kBoosted) << "the time started again";
  Frames(110);
  EXPECT_EQ(Leader()->speed, config->playerSpeed);
}

TEST_F(Buffs, UnknownOrMalformedRequestsAreIgnored) {
  MakeScene();
  Use("shield");
  Use(3);
  // Sent with no arguments at all, so the receiver must check that there is one before reading it.
  // Starting the fight afterwards shows that none of the three requests was kept for later.
  Send(MsgType::UseBuff);
  EXPECT_TRUE(manager->managed.empty());
  Send(MsgType::StartFight);
  Frames(1);
  EXPECT_FALSE(speed->enabled());
  EXPECT_FALSE(magnet->enabled());
}

TEST_F(Buffs, TheMatchEndAndThePlayersDeathStopEveryBuff) {
  for (MsgType ending : {MsgType::GameEnd, MsgType::LocalPlayerDie}) {
    Fresh();
    Fighting();
    Use("speed");
    Use("magnetic");
    Frames(2);
    Send(ending);
    EXPECT_FALSE(speed->enabled()) << game::MsgTypeName(ending);
    EXPECT_FALSE(speed->effect->activeSelf());
    EXPECT_EQ(Leader()->speed, config->playerSpeed) << "a stopped boost leaves no boosted crowd behind";
    Frames(1);
    EXPECT_FALSE(magnet->enabled()) << "the magnet ends in its next late update";
    EXPECT_FALSE(magnet->effect->activeSelf());
  }
}

TEST_F(Buffs, ABuffPlayedAgainAfterItEndedShowsItsEffectAgain) {
  Fighting();
  Use("speed");
  Use("magnetic");
  Frames(1);
  speed->Stop();
  magnet->Stop();
  // The magnet ends in a late update rather than inside Stop, so a frame must pass before its
  // effect can be seen hidden.
  Frames(1);
  ASSERT_FALSE(speed->effect->activeSelf());
  ASSERT_FALSE(magnet->effect->activeSelf());
  Use("speed");
  Use("magnetic");
  Frames(1);
  EXPECT_TRUE(speed->enabled());
  EXPECT_TRUE(speed->effect->activeSelf());
  EXPECT_TRUE(magnet->enabled());
  EXPECT_TRUE(magnet->effect->activeSelf());
}

// Neither MakeScene nor Fighting has run, so there is no leader to boost. Play is called directly
// because a request through the manager would just be queued.
TEST_F(Buffs, WithoutAPlayerLeaderPlayingDoesNothing) {
  speed->Play();
  magnet->Play();
  EXPECT_FALSE(speed->enabled());
  EXPECT_FALSE(magnet->enabled());
}

TEST_F(Buffs, TheMagnetPullsOnlyNeutralPeopleWithinItsRange) {
  Fighting();
  // Puts the leader at the origin, so a pulled agent's destination is exactly Vector3::zero().
  Leader()->transform().set_position({0, 0, 0});
  auto* nearPeople = Crowd(20, {2, 0, 2}, 3);
  auto* farPeople = Crowd(20, {30, 0, 0}, 3);
  // As near as the first crowd, about 2.8 from the leader against a range of 6, so its layer alone
  // keeps it from being pulled.
  auto* rival = Crowd(29, {-2, 0, 2}, 3);
  Frames(3);
  Use("magnetic");
  Frames(1);
  struct Case {
    game::Leader* crowd;
    bool pulled;
  };
  for (const Case& c : {Case{nearPeople, true}, Case{farPeople, false}, Case{rival, false}}) {
    int bodies = 0;
    c.crowd->Foreach([&](const game::MemberPtr& m) {
      game::NavAgent* agent = m->agent();
      ASSERT_NE(agent, nullptr);
      ++bodies;
      EXPECT_EQ(agent->destination == Vector3::zero() && agent->speed == magnet->speed, c.pulled)
          << c.crowd->gameObject().name();
    });
    // Guards against a crowd with no members, for which the checks inside Foreach would pass
    // without running.
    EXPECT_EQ(bodies, 3);
  }
  EXPECT_EQ(magnet->effect->transform().position(), Vector3::zero());
}

}  // namespace
