/*
 * Exercises the roster on the MatchWorld fixture: robot building and skins, starting crowd sizes,
 * the player's skin changes, protection, reliving and ranking. The tests edit the config, the skin
 * table or the stored player data first and then call MakeScene, which builds the player's leader,
 * or Fighting, which also brings the robots in. Order matters, since sizes and skins are settled
 * while the leaders are being built. After that a test drives the match with messages or direct
 * roster calls and reads the result through Player, Robot(slot) and the captured log.
 */
#include "game/match/PlayerManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "MatchFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/crowd/RoleControl.h"
#include "game/movement/PlayerMovementControl.h"
#include "game/movement/RobotMovementControl.h"
#include "game/presentation/EffectGenerator.h"

using game::MsgType;
using game::RoleState;
using game::SceneState;
using match_test::MatchWorld;

namespace {

class PlayerManagerTest : public MatchWorld {};

TEST_F(PlayerManagerTest, RobotsGetDistinctSkinsOtherThanThePlayersAndTheirOwnSlots) {
  config->robotNum = 8;
  // The lists are topped up to eight entries because the fixture is set up for three robots, and a
  // slot without both a spawn point and an angle gets no robot.
  for (int i = 3; i < 8; ++i) {
    config->robotBornPos.push_back({0, 0, 40.0f * (i + 1)});
    config->robotBornAngle.push_back({0, 0, 0});
  }
  // Skins are drawn at random, so several seeds are tried; a repeated skin might not show with
  // just one.
  for (int seed : {1, 2, 3, 4, 5}) {
    engine::Random::InitState(static_cast<uint32_t>(seed));
    // The roster is emptied before the new table is written, so no role of the previous seed mixes
    // with this one.
    Roster().Destroy();
    WriteSkinTable(config->robotNum + 1);  // just enough: the player's and one per robot
    Fighting();
    std::set<int> skins{Player()->resID};
    std::set<std::string> names;
    for (int slot = 0; slot < config->robotNum; ++slot) {
      auto robot = Robot(slot);
      skins.insert(robot->resID);
      names.insert(robot->Name());
      EXPECT_EQ(robot->Index, slot);
      // Slots count from 0, layers from 22 and object names from 2: slot 0 is "Player2" on layer
      // 22, slot 7 is "Player9" on layer 29. The group name carries the same number as the layer.
      EXPECT_EQ(robot->control->gameObject().layer(), 22 + slot);
      EXPECT_EQ(robot->control->gameObject().name(), "Player" + std::to_string(2 + slot));
      EXPECT_EQ(static_cast<int>(robot->groupName), 22 + slot);
      EXPECT_NE(dynamic_cast<game::RobotMovementControl*>(robot->control.get()), nullptr);
      EXPECT_EQ(robot->control->color, config->ResCfg().at(robot->resID).color);
    }
    // Nine is the player plus eight robots. The table holds exactly nine skins, so one repeated
    // skin would leave the set at eight.
    EXPECT_EQ(skins.size(), 9u) << "seed " << seed;
    EXPECT_EQ(names.size(), 8u) << "seed " << seed;
    // The scene of this seed goes at once, because the next round builds its own.
    engine::DestroyImmediate(&scene->gameObject());
  }
}

TEST_F(PlayerManagerTest, RobotsWearNoColourCloseToThePlayersWhileEnoughOthersRemain) {
  // Skins 2 and 3 are the player's orange give or take a shade; the rest are far from it.
  const engine::Color orange(0.84f, 0.37f, 0, 1), amber(0.9f, 0.62f, 0, 1), red(0.95f, 0.3f, 0.1f, 1);
  // The list counts from 0 and the skin ids from 1, so entries 0 to 2 are skins 1 (the player's),
  // 2 and 3.
  config->resCfg[0].color = orange;
  config->resCfg[1].color = amber;
  config->resCfg[2].color = red;
  // Red stays 0 and blue 1 while green rises by 0.08 per entry, from 0.24 at index 3, which keeps
  // these colours far from orange and different from each other.
  for (size_t i = 3; i < config->resCfg.size(); ++i) config->resCfg[i].color = engine::Color(0, 0.08f * i, 1, 1);
  config->Init();
  config->rivalColourMargin = 30;
  // Three robots need three skins that stand apart. Of six skins, the player's and two near ones
  // drop out and three remain; of five, just two remain, so one robot has to wear a near colour.
  struct Case {
    int skins;
    bool apart;  // enough skins stand apart for every robot
  } cases[] = {{6, true}, {5, false}};
  for (const Case& c : cases) {
    for (int seed : {1, 2, 3, 4, 5, 6}) {
      SCOPED_TRACE(std::to_string(c.skins) + " skins, seed " + std::to_string(seed));
      engine::Random::InitState(static_cast<uint32_t>(seed));
      Roster().Destroy();
      WriteSkinTable(c.skins);
      // The capture begins anew in each round, so the warning count below belongs to a single
      // match.
      engine::LogCapture log;
      Fighting();
      // The skin check is skipped in the short case, where skin 2 or 3 has to be used.
      for (int slot = 0; c.apart && slot < config->robotNum; ++slot) EXPECT_GT(Robot(slot)->resID, 3) << slot;
      EXPECT_EQ(scene->State(), SceneState::Fight) << "never short of robots";
      const auto warned = std::count_if(log.lines().begin(), log.lines().end(), [](const engine::LogLine& l) {
        return l.level == engine::LogLevel::Warning && l.text.starts_with("too few skins stand apart");
      });
      // One warning per match is expected, not one per robot left without a distant colour.
      EXPECT_EQ(warned, c.apart ? 0 : 1);
      engine::DestroyImmediate(&scene->gameObject());
    }
  }
}

// The slot must have a spawn point and an angle; either list may be the shorter one.
TEST_F(PlayerManagerTest, ARobotIsBuiltOnlyForASlotWithBothASpawnPointAndAnAngle) {
  MakeScene();
  // Copies of the fixture's lists let both cases start from the same lengths instead of adding to
  // each other.
  const auto positions = config->robotBornPos;
  const auto angles = config->robotBornAngle;
  struct Case {
    int extraPositions, extraAngles;
  };
  // One case lengthens the positions and the other the angles, so a bound taken from just one of
  // the lists fails in one of them.
  for (const Case& c : {Case{1, 0}, Case{0, 1}}) {
    config->robotBornPos = positions;
    config->robotBornAngle = angles;
    for (int i = 0; i < c.extraPositions; ++i) config->robotBornPos.push_back({99, 0, 99});
    for (int i = 0; i < c.extraAngles; ++i) config->robotBornAngle.push_back({0, 0, 0});
    const int shorter = static_cast<int>(std::min(config->robotBornPos.size(), config->robotBornAngle.size()));
    // These are the two slots just outside the valid range 0 to shorter - 1; the last slot inside
    // it must succeed further down.
    for (int slot : {-1, shorter}) {
      auto role = std::make_shared<game::Role>();
      role->resID = 2;
      EXPECT_FALSE(Roster().CreateAIRole(role, slot)) << "slot " << slot << " of " << shorter;
      // A refused role is left without a control, so a caller has no half-built leader to clear
      // away.
      EXPECT_EQ(role->control.get(), nullptr);
    }
    auto role = std::make_shared<game::Role>();
    role->resID = 2;
    EXPECT_TRUE(Roster().CreateAIRole(role, shorter - 1));
  }
}

TEST_F(PlayerManagerTest, TooFewSkinsKeepTheFightFromStarting) {
  // With three robots the table gets three skins: one for the player and two for robots, so the
  // third robot finds none.
  WriteSkinTable(config->robotNum);  // one short, since the player's skin is among them
  Heard fight(MsgType::GameFight);
  engine::LogCapture log;
  MakeScene();
  Send(MsgType::StartFight);
  Frames(2);
  // The failed build leaves the scene in Prepared, and GameFight is not sent, so listeners do not
  // take the match as begun.
  EXPECT_EQ(scene->State(), SceneState::Prepared);
  EXPECT_EQ(fight.count, 0);
  EXPECT_TRUE(log.Contains("the skin table has too few skins for 3 robots"));
  // The count of three is made up of the player and the two robots that still found a skin.
  EXPECT_EQ(Roster().RoleCount(), config->robotNum) << "the robots built so far stay";
  EXPECT_EQ(Player()->state, RoleState::Init);
}

TEST_F(PlayerManagerTest, StartingCrowdsFollowThePlayerLevel) {
  game::PlayerData::Instance().SetPlayerLevel(3);
  // Both bonuses have to be in place before Fighting, which adds them to the crowd and then clears
  // them.
  Roster().AdMemberEx = 10;
  Roster().LocalPlayer()->ExtraScore = 2;
  engine::LogCapture log;
  Fighting();
  // The leader is one of the people counted, hence the minus one: level 3, 2 extra and 10 from the
  // ad make 15 people, that is 14 members.
  EXPECT_EQ(Player()->MemberCount(), 3 + 2 + 10 - 1);
  EXPECT_EQ(Roster().AdMemberEx, 0) << "zeroed when the fight starts";
  EXPECT_EQ(Player()->ExtraScore, 0);
  EXPECT_EQ(log.Count("the stored level 3 is outside the level table (1..1000); crowds are sized for level 3"), 0u)
      << "a level inside the table is no news";
  std::set<int> robotCrowds;
  // A robot's extra member is random. Four matches of three robots give twelve samples, enough
  // with these seeds for both sizes to turn up. Round 0 reads the match that is already running.
  for (int match = 0; match < 4; ++match) {
    if (match > 0) {
      Fresh();
      engine::Random::InitState(static_cast<uint32_t>(match));
      // The level is set again for the fresh world before its fight sizes the crowds.
      game::PlayerData::Instance().SetPlayerLevel(3);
      Fighting();
    }
    for (int slot = 0; slot < config->robotNum; ++slot) robotCrowds.insert(Robot(slot)->MemberCount());
  }
  EXPECT_EQ(robotCrowds, (std::set<int>{3, 4})) << "a robot starts with the level or one more";
}

// Members bought before a quit come back with the next start's leader, and the fight uses them up.
TEST_F(PlayerManagerTest, MembersBoughtBeforeAQuitJoinTheNextLeader) {
  game::PlayerData& data = game::PlayerData::Instance();
  data.SetPlayerLevel(3);
  // One use is put in stock so that UseBoost has something to spend; the assertion stops the test
  // if the purchase fails, since the later steps rest on it.
  data.AddAddPeopleTimes(1);
  ASSERT_EQ(data.UseBoost(game::PlayerData::Boost::AddPeople, std::nullopt), game::PlayerData::Purchase::Done);
  // Zeroing the field imitates the loss of the in-memory count, and the restore must bring it back
  // from the store.
  data.adAddMember = 0;  // the quit
  data.RestoreBoostsInUse();
  Fighting();
  EXPECT_EQ(Player()->MemberCount(), 3 + game::PlayerData::kAddPeopleCount - 1);
  // A second restore would bring the members back if the fight had cleared just the field and left
  // the stored copy.
  data.RestoreBoostsInUse();
  EXPECT_EQ(data.adAddMember, 0) << "used by the fight, also in the store";
}

// A stored record from outside (edited, damaged) sizes no crowd beyond the tables; the record stays.
TEST_F(PlayerManagerTest, StoredLevelBeyondTheLevelTableSizesCrowdsForTheTopLevel) {
  struct Case {
    int level, extra, most;
    int playerMembers;
  };
  // Level 100000 counts as 4, the top of the table, giving 3 members. The largest int for both
  // level and extra must end at the cap of 400 without the sum overflowing. Level -5 counts as 1
  // and gives 0. Level 3 with 100 extra would give 102 and is cut to 50.
  for (const Case& c : {Case{100000, 0, 400, 4 - 1}, Case{2147483647, 2147483647, 400, 400}, Case{-5, 0, 400, 0},
                        Case{3, 100, 50, 50}}) {
    SCOPED_TRACE(c.level);
    Fresh();
    // A table of four levels makes the clamped level small enough to tell apart from the crowd
    // cap.
    ScratchDirectory::Write(dir / "Config" / "Json" / "LevelConfig.json",
                            R"({"dataMaps":[{"id":1,"exp":5},{"id":2,"exp":5},{"id":3,"exp":5},{"id":4,"exp":5}]})");
    ReloadTables();
    game::PlayerData::Instance().SetPlayerLevel(c.level);
    config->maxStartMembers = c.most;
    Roster().LocalPlayer()->ExtraScore = c.extra;
    engine::LogCapture log;
    Fighting();
    EXPECT_EQ(Player()->MemberCount(), c.playerMembers);
    // A robot starts with the level or one more, so the top level 4 allows at most 5, and the cap
    // applies to robots as well.
    for (int slot = 0; slot < config->robotNum; ++slot) EXPECT_LE(Robot(slot)->MemberCount(), std::min(5, c.most));
    EXPECT_EQ(game::PlayerData::Instance().GetPlayerLevel(), c.level) << "the record is not rewritten";
    // Level 3 lies inside the table but must warn too, because its crowd is cut to the cap.
    EXPECT_GE(log.CountAtLeast(engine::LogLevel::Warning), 1u);
    if (c.level != 3) {
      EXPECT_EQ(log.Count("the stored level " + std::to_string(c.level) +
                          " is outside the level table (1..4); crowds are sized for level " +
                          std::to_string(std::clamp(c.level, 1, 4))),
                1u)
          << "said once, though every crowd of the match asked";
    }
  }
}

TEST_F(PlayerManagerTest, ALevelOnePlayerWithNothingBoughtStartsAlone) {
  MakeScene();
  EXPECT_EQ(Player()->MemberCount(), 0);
  // The score counts the leader along with the members, so an empty crowd still scores 1.
  EXPECT_EQ(Player()->Score(), 1);
  EXPECT_EQ(Player()->Rank(), 1);
  // Robot slots start at 0, so -1 keeps the player out of their numbering.
  EXPECT_EQ(Player()->Index, -1);
  EXPECT_EQ(Player()->Name(), "player");
  EXPECT_TRUE(Roster().IsLocalPlayer(Player()->control.get()));
  EXPECT_TRUE(Player()->control->IsLocalPlayerControl());
  EXPECT_EQ(Player()->control->transform().position(), config->playerBornPos);
}

TEST_F(PlayerManagerTest, SkinChangeRebuildsTheLeaderOnlyForANewSkin) {
  // The spawn point is set before the leader is built. Moving the leader away afterwards makes a
  // rebuild visible, as the new one stands at the spawn point again.
  config->playerBornPos = {5, 0, 5};
  MakeScene();
  game::RoleControl* first = Player()->control.get();
  first->transform().set_position({30, 0, 30});
  Send(MsgType::UpdateSkin, {kPlayerSkin});
  EXPECT_EQ(Player()->control.get(), first) << "the same skin changes nothing";

  Send(MsgType::UpdateSkin, {4});
  game::RoleControl* second = Player()->control.get();
  ASSERT_NE(second, first);
  EXPECT_EQ(Player()->resID, 4);
  EXPECT_EQ(second->resID, 4);
  EXPECT_EQ(second->transform().position(), config->playerBornPos);
  // A frame passes so that anything left over from the replacement can run; the new leader must
  // survive it and the role must not be entered twice.
  Frames(1);
  EXPECT_EQ(Player()->control.get(), second);
  EXPECT_EQ(game::PlayerManager::Instance().RoleCount(), 1);

  game::PlayerData::Instance().SetSkinIdx(6);
  Send(MsgType::UpdateSkin);
  EXPECT_EQ(Player()->resID, 6) << "an empty payload wears the stored choice";

  // Destroy empties the roster but the player's role object remains readable, so its skin shows
  // that the message was ignored.
  Roster().Destroy();
  Send(MsgType::UpdateSkin, {4});
  EXPECT_EQ(Roster().RoleCount(), 0) << "a torn-down roster builds no leader for a skin change";
  EXPECT_EQ(Player()->resID, 6);
}

TEST_F(PlayerManagerTest, BoughtMembersCountOnlyBeforeTheFight) {
  auto* effects = engine::SceneObject::Create("effects")->AddComponent<game::EffectGenerator>();
  // The template is inactive; what the test counts is the copy that appears as a child of the
  // generator.
  engine::SceneObject* pop = engine::SceneObject::Create("pop");
  pop->SetActive(false);
  effects->leaderNumEffect = pop;
  MakeScene();
  Send(MsgType::UpdateMember, {10});
  EXPECT_EQ(Player()->MemberCount(), 10);
  // The bought number is also kept in ExtraScore, so the start of the fight can include it: 1 + 10
  // - 1 is again 10 members.
  EXPECT_EQ(Player()->ExtraScore, 10);
  ASSERT_EQ(effects->transform().childCount(), 1) << "the number pops over the leader";
  EXPECT_EQ(effects->transform().GetChild(0)->position(), Player()->control->transform().position());
  Send(MsgType::StartFight);
  Frames(1);
  // If the message were still heard, the count would rise to 20.
  Send(MsgType::UpdateMember, {10});
  EXPECT_EQ(Player()->MemberCount(), 10) << "no longer heard during the fight";
}

TEST_F(PlayerManagerTest, ThePlayerAloneStartsTheFightProtectedBehindAShield) {
  auto* effects = engine::SceneObject::Create("effects")->AddComponent<game::EffectGenerator>();
  effects->shield = engine::SceneObject::Create("shield template");
  // The protection time must be set before the fight starts, when the shield goes up.
  config->playerProtectTime = 2;
  Fighting();
  game::RoleControl* player = Player()->control.get();
  // Shields are counted by the name the engine gives to copies of the template, so other children
  // of the leader do not matter.
  auto shields = [](game::RoleControl& leader) {
    int n = 0;
    for (engine::Transform* child : leader.transform().children())
      n += child->gameObject().name() == "shield template(Clone)";
    return n;
  };
  EXPECT_TRUE(player->Protected());
  EXPECT_EQ(shields(*player), 1);
  for (int slot = 0; slot < config->robotNum; ++slot) {
    EXPECT_FALSE(Robot(slot)->control->Protected()) << slot;
    EXPECT_EQ(shields(*Robot(slot)->control), 0) << slot;
  }
  // The division is cut down to whole frames, and two more make sure the end of the protection has
  // been passed.
  Frames(static_cast<int>(2 / kDt) + 2);
  EXPECT_FALSE(player->Protected()) << "over after its authored time";
  EXPECT_EQ(shields(*player), 0) << "and its shield is gone";
}

TEST_F(PlayerManagerTest, WrongPayloadsAreRefusedWithAnError) {
  MakeScene();
  engine::LogCapture log;
  // UpdateMember gets text and UpdateSkin a fraction where whole numbers are expected; neither may
  // change the player, and each has to log its own error.
  Send(MsgType::UpdateMember, {std::string("ten")});
  Send(MsgType::UpdateSkin, {2.5f});
  EXPECT_EQ(Player()->MemberCount(), 0);
  EXPECT_EQ(Player()->resID, kPlayerSkin);
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 2u);
}

TEST_F(PlayerManagerTest, OnlyDeadRobotsAreRelived) {
  Fighting();
  auto robot = Robot(0);
  // The robot is alive here, so the call must leave its state alone.
  Roster().ReliveRole(robot);
  EXPECT_EQ(robot->state, RoleState::Fight);
  Roster().RoleDead(Player());
  ASSERT_EQ(Player()->state, RoleState::Dead);
  Roster().ReliveRole(Player());
  EXPECT_EQ(Player()->state, RoleState::Dead) << "the player never comes back by itself";
  // The dead leader's object also stays switched off, so the refusal is not just a matter of the
  // state field.
  EXPECT_FALSE(Player()->control->gameObject().activeSelf());
}

TEST_F(PlayerManagerTest, EqualScoresKeepTheirOrderBetweenRecounts) {
  Fighting();
  // Destroying the robots' controls levels the scores, which the Sort result of 0 between the
  // player and robot 0 confirms below.
  for (int slot = 0; slot < config->robotNum; ++slot) Robot(slot)->control->Destroy();
  Roster().RecountRank();
  std::vector<int> first;
  for (const auto& role : Roster().Roles()) first.push_back(role->Rank());
  // Repeated recounts would expose a sort that shuffles ties, which would make the ranks flicker
  // during play.
  for (int i = 0; i < 5; ++i) Roster().RecountRank();
  std::vector<int> later;
  for (const auto& role : Roster().Roles()) later.push_back(role->Rank());
  EXPECT_EQ(first, later);
  EXPECT_EQ(game::PlayerManager::Sort(*Player(), *Robot(0)), 0);
  // Three members put robot 1 ahead; a negative result means that the first argument ranks before
  // the second.
  Robot(1)->control->AddMenber(3, "run");
  EXPECT_LT(game::PlayerManager::Sort(*Robot(1), *Player()), 0);
}

}  // namespace
