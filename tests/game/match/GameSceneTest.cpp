/*
 * Takes a GameScene through preparation, fight, kills, relives, ranking, camera zoom, end and
 * restart. The tests act on it through messages and fixed frame steps: StartFight needs at least
 * one more frame before the robots exist, and time moves only through Frames, so the moment of an
 * event can be worked out in frames. Heard observers note what the scene sends out, and the tests
 * compare that with the roster, the camera rig and the scene's own fields.
 */
#include "game/match/GameScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "MatchFixture.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/crowd/RoleBuilder.h"
#include "game/crowd/RoleControl.h"
#include "game/services/SoundManager.h"

using engine::LogCapture;
using game::MsgType;
using game::RoleState;
using game::SceneState;
using match_test::MatchWorld;

namespace {

class GameSceneTest : public MatchWorld {};

TEST_F(GameSceneTest, PreparesTheRosterAtOnceAndFightsOneFrameAfterStartFight) {
  // Starts as Dead, a state the player does not have here, so the later check for Init also proves
  // that the callback ran.
  RoleState playerAtFightMessage = RoleState::Dead;
  Heard loaded(MsgType::GameLoaded), built(MsgType::MemberCreateComplate);
  // The state is read while GameFight is being delivered. After the frame it would already be
  // Fight, and the order of message and start could no longer be seen.
  Heard fight(MsgType::GameFight, [&] { playerAtFightMessage = Player()->state; });
  MakeScene();
  EXPECT_EQ(scene->State(), SceneState::Prepared);
  EXPECT_EQ(loaded.count, 1);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  EXPECT_TRUE(engine::Screen::keepAwake());
  ASSERT_EQ(Roster().RoleCount(), 1) << "only the player before the fight";
  game::RoleControl* leader = Player()->control.get();
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->gameObject().name(), "loaclPlayer");
  EXPECT_EQ(leader->gameObject().layer(), 21);
  EXPECT_EQ(Player()->state, RoleState::Init);
  EXPECT_FALSE(leader->enabled());
  EXPECT_EQ(rig->Target(), &leader->gameObject());

  Send(MsgType::StartFight);
  EXPECT_EQ(scene->State(), SceneState::Prepared) << "waits one frame";
  Frames(1);
  EXPECT_EQ(scene->State(), SceneState::Fight);
  EXPECT_EQ(fight.count, 1);
  EXPECT_EQ(built.count, 1);
  EXPECT_EQ(playerAtFightMessage, RoleState::Init) << "GameFight goes out before the competitors start";
  EXPECT_EQ(Roster().RoleCount(), 1 + config->robotNum);
  for (const auto& role : Roster().Roles()) {
    EXPECT_EQ(role->state, RoleState::Fight);
    EXPECT_TRUE(role->control->enabled());
  }
}

TEST_F(GameSceneTest, FailedPreparationIsLoggedAndStartsNoMatch) {
  struct Case {
    const char* name;
    void (*spoil)(game::GameConfig&);
    const char* error;
    SceneState state;
  };
  // The two cases stop at different points. Without the robot area the scene never leaves Non;
  // with body 99, which is not among the fixture's ids 1 to 12, it gets as far as Preparing.
  // StartFight must move neither of them.
  for (const Case& c : {
           Case{"no robot area", [](game::GameConfig& g) { g.robotMoveRang.Reset(); }, "配置错误！", SceneState::Non},
           Case{"no player body", [](game::GameConfig& g) { g.playerResID = 99; }, "角色创建失败！",
                SceneState::Preparing},
       }) {
    // Fresh builds a new config, so the damage of one case does not reach the next. The spoiling
    // has to come after it and before MakeScene, which starts the preparation.
    Fresh();
    c.spoil(*config);
    LogCapture log;
    MakeScene();
    EXPECT_TRUE(log.Contains(c.error)) << c.name;
    EXPECT_EQ(scene->State(), c.state) << c.name;
    Send(MsgType::StartFight);
    Frames(2);
    EXPECT_EQ(scene->State(), c.state) << c.name << ": no fight without a roster";
  }
}

TEST_F(GameSceneTest, ExactlyTheMatchLengthDoesNotEndTheMatch) {
  Heard end(MsgType::GameEnd);
  MakeScene(120);
  Send(MsgType::StartFight);
  // This frame only brings the scene into the fight and adds nothing to the match clock. The 240
  // frames after it give 240 * 0.5 = 120 s, and since 0.5 has an exact binary form the sum carries
  // no rounding and can be compared with EXPECT_EQ.
  Frames(1, 0.5f);  // half-second steps add up to 120 exactly
  ASSERT_EQ(scene->State(), SceneState::Fight);
  Frames(240, 0.5f);
  EXPECT_EQ(scene->beginTime, 120.0f);
  EXPECT_EQ(scene->State(), SceneState::Fight);
  EXPECT_EQ(scene->RemainTime(), 0.0f);
  EXPECT_EQ(end.count, 0);
  // The 241st fight frame takes the clock to 120.5 s. The match ends only once its length is
  // exceeded, not when it is reached.
  Frames(1, 0.5f);
  EXPECT_EQ(scene->State(), SceneState::Complate);
  EXPECT_EQ(end.count, 1);
  for (const auto& role : Roster().Roles()) {
    EXPECT_EQ(role->state, RoleState::Complate);
    EXPECT_FALSE(role->control->enabled());
  }
  Frames(5, 0.5f);
  EXPECT_EQ(end.count, 1) << "the clock stops with the match";
}

TEST_F(GameSceneTest, KillRewards) {
  ASSERT_TRUE(engine::AudioDevice::Open());
  // The clip is registered before the first kill can ask for it: 4000 samples at 8000 Hz in one
  // channel, half a second of sound.
  engine::AudioClip::Register("Sounds/kill", [] {
    std::vector<float> punch(4000, 0.1f);
    return engine::AudioClip::FromSamples("Sounds/kill", 8000, 1, punch);
  });
  struct Case {
    const char* name;
    int dead;    // -1: the player, else a robot slot
    int killer;  // likewise
    // Members the killer's crowd gains from the kill. It is separate from the kill count, which
    // rises by one in all three cases, even where the gain is 0.
    int killerGain;
    // Whether UpdateKillNum goes out; of the three cases only the one with the player as killer
    // expects it, and the same holds for the sound.
    bool killNotice;
    bool sound;
  };
  for (const Case& c : {
           Case{"player kills a robot", 0, -1, 10, true, true},
           Case{"robot kills the player", -1, 0, 0, false, false},
           Case{"robot kills a robot", 1, 0, 10, false, false},
       }) {
    Fresh();
    Fighting();
    Frames(3);
    // The device stays open through all the cases, so plays are compared as a difference from this
    // starting count.
    const int killSounds = engine::AudioDevice::PlayCount("Sounds/kill");
    auto dead = c.dead < 0 ? Player() : Robot(c.dead);
    auto killer = c.killer < 0 ? Player() : Robot(c.killer);
    dead->control->Destroy();  // a dead leader has no members left
    const int before = killer->MemberCount();
    // Registered just before the kill, so the counts hold only what the kill itself sends out.
    Heard notice(MsgType::UpdateKillNum), playerDeath(MsgType::LocalPlayerDie);
    Kill(dead, killer);
    EXPECT_EQ(dead->state, RoleState::Dead) << c.name;
    EXPECT_FALSE(dead->control->gameObject().activeSelf()) << c.name;
    EXPECT_EQ(killer->MemberCount() - before, c.killerGain) << c.name;
    EXPECT_EQ(killer->KillCount(), 1) << c.name;
    EXPECT_EQ(notice.count, c.killNotice ? 1 : 0) << c.name;
    EXPECT_EQ(engine::AudioDevice::PlayCount("Sounds/kill") - killSounds, c.sound ? 1 : 0) << c.name;
    if (c.sound) {
      EXPECT_TRUE(game::SoundManager::instance()->effPlyers[1]->isPlaying()) << "on the effects layer";
    }
    // A dead robot is put in the queue to come back. The player is not, and LocalPlayerDie goes
    // out for the player instead.
    EXPECT_EQ(scene->relives.size(), dead->isSelf ? 0u : 1u) << c.name;
    ASSERT_EQ(playerDeath.count, dead->isSelf ? 1 : 0) << c.name;
    if (dead->isSelf) {
      // The payload is the dead role, the killer and the match clock at the death, in that order.
      // any_cast throws unless the stored type matches exactly, so a change of type at the sender
      // has to be made here too.
      ASSERT_EQ(playerDeath.last.size(), 3u);
      EXPECT_EQ(std::any_cast<std::shared_ptr<game::Role>>(playerDeath.last[0]), dead);
      EXPECT_EQ(std::any_cast<std::shared_ptr<game::Role>>(playerDeath.last[1]), killer);
      EXPECT_FLOAT_EQ(std::any_cast<float>(playerDeath.last[2]), scene->beginTime);
      EXPECT_EQ(scene->State(), SceneState::Fight) << "the match goes on without the player";
    }
    Kill(dead, killer);
    EXPECT_EQ(killer->KillCount(), 1) << c.name << ": a competitor dies once";
    EXPECT_EQ(killer->MemberCount() - before, c.killerGain) << c.name;
  }
  engine::AudioDevice::Close();
}

TEST_F(GameSceneTest, DeathsOutsideTheFightAreIgnored) {
  MakeScene();
  Send(MsgType::StartFight);
  Frames(1);
  auto robot = Robot(0);
  Frames(1);
  // Ends the match directly, without running out its clock, so that the death reported next
  // arrives after the end. The robot must then keep the Complate state and the player must earn
  // nothing.
  scene->OnComplate();
  Kill(robot, Player());
  EXPECT_EQ(robot->state, RoleState::Complate);
  EXPECT_EQ(Player()->KillCount(), 0);
  EXPECT_TRUE(scene->relives.empty());
}

TEST_F(GameSceneTest, KilledRobotComesBackInTheFirstFrameItIsDue) {
  config->robotReliveTime = 6;
  Fighting();
  Frames(10);
  auto robot = Robot(1);
  robot->control->Destroy();
  Kill(robot, Player());
  const float due = engine::Time::time() + 6;
  // When the loop ends, previous holds the time one frame before the return. With previous below
  // due and the current time at or past it, the return is pinned to the first frame in which it
  // could happen.
  float previous = engine::Time::time();
  while (robot->state == RoleState::Dead) {
    previous = engine::Time::time();
    Frames(1);
    // Ends the test one second past the due time; without this a robot that stays dead would keep
    // the loop running forever.
    ASSERT_LT(engine::Time::time(), due + 1) << "never came back";
  }
  EXPECT_LT(previous, due);
  EXPECT_GE(engine::Time::time(), due);
  EXPECT_TRUE(scene->relives.empty());
  EXPECT_EQ(scene->reliveCount, 1);
  game::RoleControl* leader = robot->control.get();
  EXPECT_TRUE(leader->gameObject().activeSelf());
  EXPECT_EQ(leader->transform().position(), config->robotBornPos[1]);
  // Only the bounds of the returning crowd are checked, from no members up to the player's level
  // plus one: at level 1 that is 0 to 2.
  EXPECT_GE(robot->MemberCount(), 0);
  EXPECT_LE(robot->MemberCount(), game::PlayerData::Instance().GetPlayerLevel() + 1);
}

TEST_F(GameSceneTest, EndingTheMatchDropsARelifeDueInThatFrame) {
  config->robotReliveTime = 6;
  MakeScene(10);
  Send(MsgType::StartFight);
  Frames(1, 0.5f);
  // The match ends in its 21st fight frame (10.5 s > 10 s); a robot killed after 9 frames is due then.
  Frames(9, 0.5f);
  auto robot = Robot(0);
  robot->control->Destroy();
  Kill(robot, Player());
  // The kill comes 4.5 s into the fight and the relive takes 6 s, so it is due at 10.5 s. Eleven
  // more frames bring the clock to 10.0 s, which is still fight; the twelfth reaches 10.5 s and is
  // both the due frame and the ending one.
  const float due = scene->relives.at(0).second;
  Frames(11, 0.5f);
  EXPECT_EQ(scene->State(), SceneState::Fight);
  EXPECT_LT(engine::Time::time(), due);
  Frames(1, 0.5f);
  EXPECT_EQ(scene->State(), SceneState::Complate);
  EXPECT_GE(engine::Time::time(), due) << "the relive was due in the ending frame";
  EXPECT_EQ(robot->state, RoleState::Dead);
  EXPECT_TRUE(scene->relives.empty());
  // Another 15 s, more than twice the relive time, so a relive that had only been put off would
  // show up.
  Frames(30, 0.5f);
  EXPECT_EQ(robot->state, RoleState::Dead) << "a dead competitor stays dead after the end";
}

TEST_F(GameSceneTest, RanksByScoreAtMostTwiceASecond) {
  std::vector<float> recounts;
  // Heard is set up before the fight starts, so the first recount is caught as well; each entry is
  // the engine time of one recount.
  Heard rank(MsgType::UpdateRank, [&] { recounts.push_back(engine::Time::time()); });
  Fighting();
  Robot(2)->control->AddMenber(30, "run");
  Frames(1);
  ASSERT_EQ(recounts.size(), 1u) << "a stale refresh time recounts at once";
  EXPECT_EQ(Robot(2)->Rank(), 1);
  std::set<int> ranks;
  for (const auto& role : Roster().Roles()) ranks.insert(role->Rank());
  // The player and three robots must hold the ranks 1 to 4 with none shared and none left out.
  EXPECT_EQ(ranks, (std::set<int>{1, 2, 3, 4}));
  // Ninety frames are 3 s. With 0.5 to 0.53 s between recounts that makes five or six more after
  // the first, so a total of five is a safe lower bound.
  Frames(90);
  EXPECT_GE(recounts.size(), 5u);
  for (size_t i = 1; i < recounts.size(); ++i) {
    EXPECT_GT(recounts[i] - recounts[i - 1], 0.5f - 1e-4f);
    // A recount can only happen on a frame, so it may come up to one frame later than the half
    // second. The 1e-4 absorbs float rounding.
    EXPECT_LT(recounts[i] - recounts[i - 1], 0.5f + kDt + 1e-4f);
  }
}

TEST_F(GameSceneTest, ZoomFollowsThePlayersCrowdAndTheEffectPlaysOnlyWhenItGrows) {
  engine::SceneObject* templ = engine::SceneObject::Create("zoom effect");
  auto* animator = templ->AddComponent<engine::Animator>();
  animator->AddState("Effect", std::make_shared<engine::AnimationClip>("Effect", engine::WrapMode::Once));
  // The effect is assigned while the scene object is still inactive. The scene then plays a copy
  // of its own, effectObj, and the animator given here stays a template.
  MakeScene(120, [&](game::GameScene& s) { s.effect = animator; });
  Send(MsgType::StartFight);
  Frames(2);
  engine::Animator* copy = scene->effectObj.get();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, animator);
  EXPECT_FLOAT_EQ(rig->zoom, 10) << "no members: the bottom of the mapping";
  EXPECT_EQ(copy->currentStateName(), "") << "the zoom did not grow";

  Player()->control->AddMenber(50, "idle");
  Frames(1);
  // The fixture maps 0 to 100 members onto zooms 10 to 30, so 50 members give 10 + 20 * 50 / 100 =
  // 20, reached within a single frame.
  EXPECT_FLOAT_EQ(rig->zoom, 20);
  EXPECT_EQ(copy->currentStateName(), "Effect");
  EXPECT_EQ(copy->transform().parent(), &rig->transform()) << "shown on the main camera";

  Player()->control->Destroy();
  Frames(1);
  EXPECT_FLOAT_EQ(rig->zoom, 10) << "shrinking lowers the zoom";
}

TEST_F(GameSceneTest, RestartClearsRelivesResetsTheZoomAndBuildsAFreshRoster) {
  Fighting();
  Frames(2);
  auto robot = Robot(0);
  robot->control->Destroy();
  Kill(robot, Player());
  // A zoom that does not fit the crowd, so that finding 10 afterwards shows the restart itself
  // reset it.
  rig->zoom = 25;
  // Kept only to compare addresses. The restart replaces the player's leader, so this pointer must
  // not be dereferenced afterwards.
  game::RoleControl* oldPlayer = Player()->control.get();
  Send(MsgType::GameRestart);
  EXPECT_TRUE(scene->relives.empty());
  EXPECT_FLOAT_EQ(rig->zoom, 10);
  EXPECT_EQ(scene->State(), SceneState::Prepared) << "the arena is loaded, so preparation is immediate";
  EXPECT_EQ(Roster().RoleCount(), 1);
  EXPECT_NE(Player()->control.get(), oldPlayer);
  EXPECT_EQ(Player()->KillCount(), 0);
  Frames(1);
  // The test's shared pointer keeps the role record alive after the roster has dropped it, while
  // its control handle reads null once the leader object is destroyed.
  EXPECT_EQ(robot->control.get(), nullptr) << "the old robots are gone";
  Send(MsgType::StartFight);
  Frames(1);
  EXPECT_EQ(scene->State(), SceneState::Fight);
  EXPECT_EQ(Roster().RoleCount(), 1 + config->robotNum);
}

// Skins change between matches; a restart lets go of the bodies of a skin nobody drew since the last one.
TEST_F(GameSceneTest, ARestartLetsGoOfBodiesOfASkinNotDrawnSinceThePreviousRestart) {
  constexpr int kSkinOfNoCrowd = 12;  // in the resource table, not in the skin table
  Fighting();
  game::RoleBuilder* builder = game::RoleBuilder::Instance();
  builder->poolMargin = 0;
  // A handle reads null after its object is destroyed, which is how the test sees whether the body
  // was kept or let go. A raw pointer could not tell.
  engine::Handle<engine::SceneObject> spare;
  builder->GetRequest(kSkinOfNoCrowd, [&](engine::SceneObject* body, const game::ArgList&) { spare = body; }, {});
  Frames(1);
  ASSERT_NE(spare.get(), nullptr);
  builder->Recycle(spare.get());
  Send(MsgType::GameRestart);
  Frames(1);
  EXPECT_NE(spare.get(), nullptr) << "drawn in the match that ended: kept for the next";
  Send(MsgType::GameRestart);
  Frames(1);
  EXPECT_EQ(spare.get(), nullptr) << "not drawn since: let go";
}

TEST_F(GameSceneTest, ASecondStartFightInOneMatchBuildsNoSecondSetOfRobots) {
  Fighting();
  LogCapture log;
  Send(MsgType::StartFight);
  // Robots are built one frame after an accepted StartFight, so the roster is counted only after a
  // second set would have had time to appear.
  Frames(2);
  EXPECT_EQ(Roster().RoleCount(), 1 + config->robotNum);
  EXPECT_TRUE(log.Contains("StartFight ignored: the match is not prepared"));
}

TEST_F(GameSceneTest, StartFightDuringTheArenaLoadWaitsForThePreparedRoster) {
  engine::SceneManager::RegisterScene("TestArena", [] { engine::SceneObject::Create("street"); });
  engine::SceneObject* holder = engine::SceneObject::Create("GameScene");
  holder->SetActive(false);
  scene = holder->AddComponent<game::GameScene>();
  // The scene name has to be set while the holder is inactive, because enabling it starts the load
  // of the arena.
  scene->sceneName = "TestArena";
  holder->SetActive(true);
  EXPECT_EQ(scene->State(), SceneState::Preparing);
  // Sent while the scene is still Preparing, the message is remembered and takes effect once the
  // roster is ready. This differs from one sent during a fight, which is ignored and logged.
  Send(MsgType::StartFight);
  Frames(3);
  EXPECT_EQ(scene->State(), SceneState::Fight);
  ASSERT_NE(engine::SceneManager::GetSceneByName("TestArena"), nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveScene(), engine::SceneManager::GetSceneByName("TestArena"));
  EXPECT_EQ(Roster().RoleCount(), 1 + config->robotNum);

  Send(MsgType::GameRestart);
  EXPECT_EQ(scene->State(), SceneState::Prepared) << "an arena already loaded is not loaded again";
  // Counted over all loaded scenes, since a lookup by name returns one scene and would hide a
  // second copy.
  int arenas = 0;
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    arenas += engine::SceneManager::GetSceneAt(i)->name() == "TestArena";
  }
  EXPECT_EQ(arenas, 1);

  holder->SetActive(false);
  Frames(1);
  EXPECT_EQ(engine::SceneManager::GetSceneByName("TestArena"), nullptr) << "leaving the match unloads its arena";
}

TEST_F(GameSceneTest, GameEndRecordsTheBestKillCount) {
  Fighting(1);
  Frames(2);
  for (int slot : {0, 1}) {
    Robot(slot)->control->Destroy();
    Kill(Robot(slot), Player());
  }
  // With the two frames above this makes 42 frames, or 1.4 s, enough to run past the match length
  // of 1 s.
  Frames(40);
  ASSERT_EQ(scene->State(), SceneState::Complate);
  EXPECT_EQ(game::PlayerData::Instance().GetBestKillNum(), 2);
}

TEST_F(GameSceneTest, TheEndOfTheMatchIsHeardWithTheRankingRecountedAtThatMoment) {
  Fighting(1);
  Frames(2);
  // The crowd grows after the last half-second recount before the end.
  scene->nextRankRefreshTime = engine::Time::time() + 60;
  Robot(1)->control->AddMenber(40, "run");
  std::vector<std::pair<int, int>> atEnd;  // (rank, score) of every competitor as the end is heard
  // Ranks and scores are copied while GameEnd is being delivered. Read after the frame, they would
  // also look right if the recount came after the message.
  Heard end(MsgType::GameEnd, [&] {
    for (const auto& role : Roster().Roles()) atEnd.emplace_back(role->Rank(), role->Score());
  });
  Frames(40);
  ASSERT_EQ(end.count, 1);
  // Pairs sort by rank first, so going down the list the scores may stay equal or fall but never
  // rise.
  std::sort(atEnd.begin(), atEnd.end());
  for (size_t i = 1; i < atEnd.size(); ++i)
    EXPECT_GE(atEnd[i - 1].second, atEnd[i].second) << "rank " << atEnd[i].first << " outscores the one above";
  EXPECT_EQ(Robot(1)->Rank(), 1);
}

TEST_F(GameSceneTest, DeleteDataWipesThePreferences) {
  MakeScene();
  // A value other than 0 is stored first, so the 0 read at the end can only come from the wipe.
  game::PlayerData::Instance().SetGoldNum(500, false);
  scene->DeleteData();
  EXPECT_EQ(game::PlayerData::Instance().GetGoldNum(), 0);
}

}  // namespace
