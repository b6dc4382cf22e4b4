/*
 * One role is taken through its whole life, from Init through fight, death, relive and completion
 * to destruction. After each call the test checks the role's state or its leader, reached through
 * role->control, so the calls must stay in this order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "game/crowd/CrowdFixture.h"
#include "game/roster/Role.h"
#include "game/roster/RoleState.h"

namespace {

using crowd_test::CrowdWorld;
using game::RoleState;

// A competitor's record moves through its stages and its leader in the arena follows each one.
TEST_F(CrowdWorld, EachStageOfARoleReachesItsLeader) {
  crowd_test::TestControl* leader = Competitor(21, kSkinA, {0, 0, 0}, 3);
  engine::Animation* clips = leader->animation.get();
  ASSERT_NE(clips, nullptr);
  // The fixture's body has no clips, so the two that Init and OnRelive play are added before the
  // role starts.
  for (const char* name : {"run", "idle"}) {
    clips->AddClip(std::make_shared<engine::AnimationClip>(name, engine::WrapMode::Loop), name);
  }
  Frames(3);
  auto role = std::make_shared<game::Role>();
  role->control = leader;

  role->Init();
  EXPECT_TRUE(clips->IsPlaying("idle"));
  EXPECT_FALSE(leader->enabled()) << "still until the fight";
  EXPECT_EQ(leader->role(), role);
  EXPECT_EQ(role->MemberCount(), 3);
  // The score is one more than the member count: 3 members give 4.
  EXPECT_EQ(role->Score(), 4);
  ASSERT_NE(role->Hud(), nullptr);
  EXPECT_EQ(role->Hud()->name(), "hud");

  role->OnFight();
  EXPECT_EQ(role->state, RoleState::Fight);
  EXPECT_TRUE(leader->enabled());

  role->OnDead();
  EXPECT_EQ(role->state, RoleState::Dead);
  EXPECT_FALSE(leader->gameObject().activeSelf());
  EXPECT_EQ(role->MemberCount(), 0) << "its crowd is released";

  leader->gameObject().SetActive(true);  // the roster puts the body back before the relive
  role->OnRelive();
  EXPECT_EQ(role->state, RoleState::Fight);
  EXPECT_TRUE(clips->IsPlaying("run"));

  role->OnComplate();
  EXPECT_EQ(role->state, RoleState::Complate);
  EXPECT_FALSE(leader->enabled()) << "still where it stands at the end";

  role->OnDestroy();
  // The handle is read after a frame has passed, once the destroyed body is gone.
  Frames(1);
  EXPECT_FALSE(role->control) << "the body is gone";
  EXPECT_EQ(role->MemberCount(), 0);
}

}  // namespace
