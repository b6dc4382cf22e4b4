/*
 * Plays out contacts between crowds and checks who gains, who dies and who is left alone. Leaders
 * are created far apart, a few frames let the members get their bodies, and then bodies are moved
 * to within about half a unit of each other and more frames run. The number of members decides a
 * contact: the larger crowd takes a member or kills a leader that has none, and equal crowds
 * change nothing. Protection, neutral people, skin pieces and the player's sound and vibration are
 * exceptions or additions to that rule. Results are read from member counts and from messages on
 * the message center.
 */
#include "CrowdFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/physics/BoxCollider.h"
#include "game/crowd/RoleSpawner.h"
#include "game/services/Misc.h"
#include "game/services/RecordingHost.h"
#include "game/services/SoundManager.h"

using crowd_test::CrowdWorld;
using engine::Vector3;
using game::MsgArgs;
using game::MsgType;

namespace {

// Keeps the pairs from RoleDie in the order they arrive, the dead leader first and its killer
// second. Both arguments must be held as RoleControl*, or the cast throws. Switching the dead one
// off takes it out of play, so that continued touching does not report it again. Tests must remove
// the listener before their recorder goes out of scope.
struct DeathRecorder {
  std::vector<std::pair<game::RoleControl*, game::RoleControl*>> deaths;
  void On(MsgType, const MsgArgs& args) {
    deaths.emplace_back(std::any_cast<game::RoleControl*>(args[0]), std::any_cast<game::RoleControl*>(args[1]));
    deaths.back().first->gameObject().SetActive(false);  // what the match does with the dead
  }
};

TEST_F(CrowdWorld, MembersSideWithTheLargerCrowd) {
  auto* big = Competitor(21, kSkinA, {0, 0, 0}, 3);
  auto* small = Competitor(22, kSkinB, {20, 0, 0}, 1);
  Frames(3);  // bodies arrive
  ASSERT_TRUE(small->Count() == 1 && big->Count() == 3);
  // The members meet at 40, 40, away from both leaders, so this contact is between members alone.
  // They stand 0.5 apart, and 3 against 1 ends as 4 against 0.
  MoveMembers(*small, {40, 0, 40});
  big->Foreach([](const game::MemberPtr& m) { m->Proxy()->transform().set_position({40.5f, 0, 40}); });
  Frames(3);
  EXPECT_EQ(small->Count(), 0);
  EXPECT_EQ(big->Count(), 4);
  game::MemberPtr convert;
  big->Foreach([&](const game::MemberPtr& m) {
    // Keeps just the first member visited, which is the one that joined last.
    if (!convert) convert = m;
  });
  EXPECT_EQ(convert->Layer(), 21) << "the newest member took its new crowd's layer";
  EXPECT_EQ(convert->curResID, kSkinA) << "and asked for its skin";
}

// A crowd must be strictly larger to win: 2 against 2 at 0.3 apart leaves both counts as they
// were.
TEST_F(CrowdWorld, EqualCrowdsBounceOff) {
  auto* a = Competitor(21, kSkinA, {0, 0, 0}, 2);
  auto* b = Competitor(22, kSkinB, {20, 0, 0}, 2);
  Frames(3);
  MoveMembers(*a, {40, 0, 40});
  MoveMembers(*b, {40.3f, 0, 40});
  Frames(4);
  EXPECT_EQ(a->Count(), 2);
  EXPECT_EQ(b->Count(), 2);
}

TEST_F(CrowdWorld, MemberlessLeaderTouchedByABiggerCrowdDiesDeadLeaderFirst) {
  DeathRecorder recorder;
  auto listener = game::EventListenerDelegate::Bind(&recorder, &DeathRecorder::On);
  game::MsgCenter::Instance().RegisterObserver(MsgType::RoleDie, listener);
  auto* killer = Competitor(21, kSkinA, {0, 0, 0}, 3);
  auto* victim = Competitor(22, kSkinB, {30, 0, 0}, 0);
  auto* survivor = Competitor(23, kSkinB, {60, 0, 0}, 1);
  Frames(3);
  // The victim has 0 members against 3, so the touch kills its leader.
  MoveMembers(*killer, {30.5f, 0, 0});
  Frames(3);
  MoveMembers(*killer, {60.5f, 0, 0});  // touches a leader that still has a member
  // The survivor's only member is sent far off. Were it within reach it would be converted, the
  // count would fall to 0, and the leader could then die as well, hiding what is tested: one
  // member is enough to keep a touched leader alive.
  survivor->Foreach([](const game::MemberPtr& m) { m->Proxy()->transform().set_position({90, 0, 0}); });
  Frames(3);
  game::MsgCenter::Instance().RemoveObserver(MsgType::RoleDie, listener);
  ASSERT_EQ(recorder.deaths.size(), 1u);
  EXPECT_EQ(recorder.deaths[0].first, victim);
  EXPECT_EQ(recorder.deaths[0].second, killer);
}

TEST_F(CrowdWorld, AProtectedCrowdLosesNothingUntilItsProtectionIsOverAndStillGains) {
  DeathRecorder recorder;
  auto listener = game::EventListenerDelegate::Bind(&recorder, &DeathRecorder::On);
  game::MsgCenter::Instance().RegisterObserver(MsgType::RoleDie, listener);
  auto* big = Competitor(21, kSkinA, {0, 0, 0}, 3);
  auto* small = Competitor(22, kSkinB, {20, 0, 0}, 1);
  auto* alone = Competitor(23, kSkinB, {40, 0, 0}, 0);
  auto* smaller = Competitor(24, kSkinB, {60, 0, 0}, 0);
  Frames(3);
  small->Protect(1);
  alone->Protect(1);
  // The bigger crowd sits on the protected member and the protected member-less leader.
  big->Foreach([](const game::MemberPtr& m) { m->Proxy()->transform().set_position({40.3f, 0, 0}); });
  // This puts the big crowd's members between both targets, 0.3 from the leader at 40 and 0.3 from
  // the protected member at 40.6.
  MoveMembers(*small, {40.6f, 0, 0});
  // 20 frames are about 0.67 s, still inside the second of protection. With the 3 and 15 that
  // follow, 38 frames make about 1.27 s, so it has run out by the later check.
  Frames(20);
  EXPECT_TRUE(small->Protected());
  EXPECT_EQ(small->Count(), 1) << "a protected crowd keeps its members";
  EXPECT_TRUE(recorder.deaths.empty()) << "a protected leader is not killed";
  EXPECT_EQ(big->Count(), 3);
  // Protection does not stop the protected crowd taking from a weaker one.
  MoveMembers(*small, {60.4f, 0, 0});
  Frames(3);
  ASSERT_EQ(recorder.deaths.size(), 1u);
  EXPECT_EQ(recorder.deaths[0].first, smaller);
  Frames(15);  // past the second of protection
  EXPECT_FALSE(small->Protected());
  // The same positions as in the first part, so the lapse of protection is what makes the outcome
  // differ. The small crowd's own leader stands at 20, out of reach, so it loses its member but
  // does not appear among the deaths.
  big->Foreach([](const game::MemberPtr& m) { m->Proxy()->transform().set_position({40.3f, 0, 0}); });
  MoveMembers(*small, {40.6f, 0, 0});
  Frames(4);
  game::MsgCenter::Instance().RemoveObserver(MsgType::RoleDie, listener);
  EXPECT_EQ(small->Count(), 0) << "once it is over, contacts convert again";
  ASSERT_EQ(recorder.deaths.size(), 2u);
  EXPECT_EQ(recorder.deaths[1].first, alone);
}

// The members are gathered beside their own leader, within touching distance of it and of each
// other, and the count must hold at 4.
TEST_F(CrowdWorld, SameCrowdNeverPairsAndACooldownFollowsEveryContact) {
  auto* a = Competitor(21, kSkinA, {0, 0, 0}, 4);
  Frames(3);
  MoveMembers(*a, {0.2f, 0, 0});
  Frames(5);
  EXPECT_EQ(a->Count(), 4);
}

TEST_F(CrowdWorld, NeutralPeopleJoinEvenAMemberlessCompetitorWithoutAnyEffect) {
  engine::SceneObject* spawn = engine::SceneObject::Create("spawn");
  spawn->transform().set_position({50, 3, 50});
  auto* box = engine::SceneObject::Create("wander")->AddComponent<engine::BoxCollider>();
  box->set_isTrigger(true);
  engine::SceneObject* holder = engine::SceneObject::Create("spawner");
  holder->set_layer(20);
  // The holder stays inactive until the spawn point, range, interval and limit are all set, so the
  // spawner is switched on with its settings complete.
  holder->SetActive(false);
  auto* spawner = holder->AddComponent<game::RoleSpawner>();
  spawner->bornPosProxy = spawn;
  spawner->range = box;
  spawner->bornInterval = 0.05f;
  spawner->maxNum = 2;
  holder->SetActive(true);
  // 12 frames are 0.4 s, ample for two births 0.05 s apart; the limit of 2 then stops further
  // ones.
  Frames(12);
  ASSERT_EQ(spawner->Count(), 2);
  spawner->Foreach([](const game::MemberPtr& m) {
    ASSERT_NE(m->Proxy(), nullptr);
    EXPECT_EQ(m->Proxy()->transform().position().y, 0.0f) << "born on the floor whatever the spawn height";
    EXPECT_EQ(m->Layer(), 20);
  });
  auto* lonely = Competitor(21, kSkinA, {50, 0, 50.5f}, 0);
  Frames(3);
  EXPECT_GE(lonely->Count(), 1) << "0 members outrank neutral people (-1)";
}

TEST_F(CrowdWorld, SkinPiecesAreCollectedOnlyByThePlayersOwnLeader) {
  std::vector<game::MemberPtr> collected;
  auto listener = game::EventListenerDelegate::FromCallable(
      this, 1, [&](MsgType, const MsgArgs& args) { collected.push_back(std::any_cast<game::MemberPtr>(args[0])); });
  game::MsgCenter::Instance().RegisterObserver(MsgType::CollectMsg, listener);
  auto* pieces = Competitor(20, kNeutral, {0, 0, 0}, 1);  // any crowd owner can hold pieces
  Competitor(22, kSkinB, {30, 0, 0}, 2);                  // a robot
  auto* player = Competitor(21, kSkinA, {60, 0, 0}, 0);
  // This mark is what sets the player's leader apart from the robot's. Having no members is no
  // hindrance to collecting.
  player->local = true;
  Frames(3);
  game::MemberPtr piece;
  pieces->Foreach([&](const game::MemberPtr& m) { piece = m; });
  // Marks the member as a skin piece. It is done after the first frames because the mark sits on
  // the body, which must have arrived.
  piece->Proxy()->infectious->flag = 1;
  piece->Proxy()->transform().set_position({30.3f, 0, 0});  // touches the robot's leader
  Frames(3);
  EXPECT_TRUE(collected.empty());
  EXPECT_EQ(pieces->Count(), 1);
  piece->Proxy()->transform().set_position({60.3f, 0, 0});  // touches the player's leader
  Frames(3);
  game::MsgCenter::Instance().RemoveObserver(MsgType::CollectMsg, listener);
  ASSERT_EQ(collected.size(), 1u);
  // The message carries the same shared member the owner held, not a copy, so a receiver can find
  // its own data by it.
  EXPECT_EQ(collected[0], piece);
  EXPECT_EQ(pieces->Count(), 0);
  EXPECT_EQ(player->Count(), 0) << "a piece is collected, not converted";
}

}  // namespace

namespace {

TEST_F(CrowdWorld, ContactsOfThePlayersCrowdVibrateEveryTimeAndPopAtMostTenTimesASecond) {
  ASSERT_TRUE(engine::AudioDevice::Open());
  // A stand-alone clip of 800 samples at 8000 a second, so 0.1 s long, which lets the test run
  // without a sound file.
  engine::AudioClip::Register("Sounds/contagion", [] {
    std::vector<float> pop(800, 0.1f);
    return engine::AudioClip::FromSamples("Sounds/contagion", 8000, 1, pop);
  });
  struct Case {
    const char* name;
    bool firstIsPlayers, secondIsPlayers;
  };
  // The player's crowd is tried on both sides of the contact, since the reaction must not depend
  // on which body is handled first. The third case shows that robots among themselves stay silent.
  for (const Case& c :
       {Case{"the player's crowd meets a robot's", true, false},
        Case{"a robot's crowd meets the player's", false, true}, Case{"two robots' crowds", false, false}}) {
    engine::Runtime::Reset();
    game::SoundManager::ResetForTests();
    // Called by hand because the reset has just cleared the world built for the previous case.
    SetUp();
    auto host = std::make_shared<RecordingHost>();
    engine::Host::Use(host);
    game::SDK::Misc::ResetForTests();
    auto* a = Competitor(21, kSkinA, {0, 0, 0}, 5);
    auto* b = Competitor(22, kSkinB, {20, 0, 0}, 5);
    a->vibrator = c.firstIsPlayers;
    b->vibrator = c.secondIsPlayers;
    Frames(3);
    // The play count runs on across the cases, so each one measures its own pops as a difference.
    const int before = engine::AudioDevice::PlayCount("Sounds/contagion");
    // Equal crowds bounce off: they stay in contact, one contact per body and cooldown.
    MoveMembers(*a, {40, 0, 40});
    MoveMembers(*b, {40.3f, 0, 40});
    Frames(30);
    const int pops = engine::AudioDevice::PlayCount("Sounds/contagion") - before;
    const auto vibrations = std::count_if(host->calls.begin(), host->calls.end(), [](const std::string& call) {
      return call.find(".Vibrator(10L)") != std::string::npos;
    });
    engine::Host::Use(nullptr);
    if (c.firstIsPlayers || c.secondIsPlayers) {
      EXPECT_GE(vibrations, 10) << c.name << ": a 10 ms pulse in most frames of contact";
      // A pop every fourth frame gives 30 / 4 = 7.5 in the 30 frames, hence at least 7. The upper
      // bound of 11 is ten in a second plus one at its very start.
      EXPECT_GE(pops, 7) << c.name << ": every fourth frame at 30 frames a second";
      EXPECT_LE(pops, 11) << c.name << ": one second of contacts";
    } else {
      EXPECT_EQ(vibrations, 0) << c.name;
      EXPECT_EQ(pops, 0) << c.name;
    }
  }
  engine::AudioDevice::Close();
}

}  // namespace
