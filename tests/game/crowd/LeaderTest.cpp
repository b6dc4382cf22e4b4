/*
 * Crowds are driven here through the fixture's world, and the tests check what members, bodies and
 * leaders look like after a few frames. Joining a crowd files a request for a body, and the body
 * arrives while frames are stepped, so tests that need one call Frames(3) before they use Proxy()
 * or agent(). Other tests act before the first frame, to catch requests that are still pending.
 * The competitor's layer and skin decide what a member ends up wearing, and OnSkinChanged reports
 * the arrival.
 */
#include "CrowdFixture.h"

#include "engine/anim/Animation.h"
#include "game/presentation/EffectGenerator.h"
#include "game/presentation/ParticleDestroySelf.h"

using crowd_test::CrowdWorld;
using engine::Vector3;

namespace {

// No frame runs between the two joins, so the first request is still pending when the second is
// filed. Were the first one still served, OnSkinChanged would fire twice, or the member could end
// up in the skin and layer of a crowd it has left.
TEST_F(CrowdWorld, TwoLeaderChangesBeforeTheBodyArrivesLeaveOnlyTheSecond) {
  auto* a = Competitor(21, kSkinA, {0, 0, 0}, 0);
  auto* b = Competitor(22, kSkinB, {10, 0, 0}, 0);
  auto member = std::make_shared<game::LeaderMember>();
  a->AddRole(member);
  // loading holds the id of the pending request; it is saved so the second join can be seen to
  // have filed a new one.
  uint32_t first = member->loading;
  a->RemoveRole(member);
  b->AddRole(member);
  EXPECT_NE(member->loading, first);
  int changes = 0;
  member->OnSkinChanged = [&](game::LeaderMember&) { ++changes; };
  Frames(3);
  EXPECT_EQ(changes, 1);
  ASSERT_NE(member->Proxy(), nullptr);
  EXPECT_EQ(member->curResID, kSkinB);
  EXPECT_EQ(member->Proxy()->gameObject().layer(), 22);
}

// The body must have arrived before the move, or the member would have a request pending and
// loading could not be 0. Both crowds wear kSkinA, so the member takes its body along unchanged.
TEST_F(CrowdWorld, JoiningACrowdOfTheSameSkinFilesNoRequest) {
  auto* a = Competitor(21, kSkinA, {0, 0, 0}, 1);
  auto* a2 = Competitor(23, kSkinA, {10, 0, 0}, 0);
  Frames(3);
  game::MemberPtr member;
  // The crowd has one member, so the last one visited is that member.
  a->Foreach([&](const game::MemberPtr& m) { member = m; });
  game::MemberProxy* body = member->Proxy();
  a->RemoveRole(member);
  a2->AddRole(member);
  EXPECT_EQ(member->loading, 0u);
  EXPECT_EQ(member->Proxy(), body);
}

// The five requests are filed by AddMenber, and the crowd is destroyed before a frame can serve
// them. Each must be withdrawn, or its callback would run for a crowd that is gone.
TEST_F(CrowdWorld, DestroyingACrowdCancelsBodiesStillOnTheirWay) {
  auto* a = Competitor(21, kSkinA, {0, 0, 0}, 5);
  int arrived = 0;
  a->Foreach([&](const game::MemberPtr& m) { m->OnSkinChanged = [&](game::LeaderMember&) { ++arrived; }; });
  a->Destroy();
  Frames(3);
  EXPECT_EQ(arrived, 0);
  EXPECT_EQ(game::RoleBuilder::Instance()->pendingCount(), 0u);
}

TEST_F(CrowdWorld, NeutralBodiesShowNoConversionBurst) {
  engine::SceneObject* effects = engine::SceneObject::Create("effects");
  auto* generator = effects->AddComponent<game::EffectGenerator>();
  engine::Resources::RegisterTemplate("Effect/Burst", [](engine::SceneObject&) {});
  generator->infectEffect = engine::Resources::Load("Effect/Burst");
  // kNeutral is the fixture's freeResID, which sets these bodies apart from a competitor's.
  Competitor(20, kNeutral, {0, 0, 0}, 3);
  Frames(3);
  EXPECT_EQ(effects->transform().childCount(), 0);
  size_t bursts = 0;
  Competitor(21, kSkinA, {10, 0, 0}, 2);
  Frames(3);
  // Bursts are counted over all live components, wherever they hang in the scene. The list can
  // hold null entries, so each is tested before the cast.
  for (engine::Component* c : engine::Runtime::AllComponents()) {
    if (c && dynamic_cast<game::ParticleDestroySelf*>(c)) ++bursts;
  }
  EXPECT_EQ(bursts, 2u) << "one burst per member of a competitor's crowd";
}

// With the leader at (5, 0, 5), each spot lies less than one unit from it along x and z, on the
// positive side.
TEST_F(CrowdWorld, AddMenberLaysOutTheSamePatternEveryTime) {
  auto* a = Competitor(21, kSkinA, {5, 0, 5}, 5);
  std::vector<Vector3> first, second;
  a->Foreach([&](const game::MemberPtr& m) { first.push_back(m->bornPos); });
  a->AddMenber(0, "idle");
  a->Foreach([&](const game::MemberPtr& m) { second.push_back(m->bornPos); });
  EXPECT_EQ(first, second) << "a rebuild with 0 more keeps the count and the spots";
  for (const Vector3& p : first) {
    EXPECT_GE(p.x, 5.0f);
    EXPECT_LT(p.x, 6.0f);
    EXPECT_GE(p.z, 5.0f);
    EXPECT_LT(p.z, 6.0f);
  }
  // Taking away more members than there are stops at zero: 5 - 9 would give -4, yet the count is
  // 0.
  a->AddMenber(-9, "idle");
  EXPECT_EQ(a->Count(), 0);
}

// A body template that knows every clip a member plays, the born ones last so none plays by default.
void BuildAnimatedBody(engine::SceneObject& root) {
  crowd_test::BuildBody(root);
  auto* clips = root.AddComponent<engine::Animation>();
  for (const char* name : {"run", "idle", "walk"}) {
    clips->AddClip(std::make_shared<engine::AnimationClip>(name, engine::WrapMode::Loop), name);
  }
}

// Foreach goes on after the first member, so the check on `first` keeps later ones from replacing
// it. The result is empty for a leader without members, which callers must test for.
game::MemberPtr FirstMember(game::Leader& leader) {
  game::MemberPtr first;
  leader.Foreach([&](const game::MemberPtr& m) {
    if (!first) first = m;
  });
  return first;
}

TEST_F(CrowdWorld, AMemberBornAtASpotPlaysItsBirthClipAndAMemberJoiningLaterRuns) {
  // This replaces the fixture's plain template for the same path, and has to happen before a body
  // of that skin is built.
  engine::Resources::RegisterTemplate("Charactor/A", BuildAnimatedBody);
  auto* a = Competitor(21, kSkinA, {0, 0, 0}, 1);
  Frames(3);
  game::MemberPtr born = FirstMember(*a);
  ASSERT_TRUE(born && born->Proxy());
  auto* clips = born->Proxy()->GetComponent<engine::Animation>();
  EXPECT_TRUE(clips->IsPlaying("idle"));
  EXPECT_FALSE(clips->IsPlaying("run"));

  // This member comes through AddRole, which is given no birth clip, unlike AddMenber with its
  // "idle".
  auto joiner = std::make_shared<game::LeaderMember>();
  a->AddRole(joiner);
  Frames(3);
  ASSERT_NE(joiner->Proxy(), nullptr);
  EXPECT_TRUE(joiner->Proxy()->GetComponent<engine::Animation>()->IsPlaying("run"));
}

TEST_F(CrowdWorld, AStoppedMembersAgentKeepsItsDestinationWhateverTheLeaderAsks) {
  auto* a = Competitor(21, kSkinA, {0, 0, 0}, 1);
  Frames(3);
  game::MemberPtr member = FirstMember(*a);
  ASSERT_TRUE(member && member->agent());
  a->set_enabled(false);  // the end of a match stops every member
  game::NavAgent* agent = member->agent();
  ASSERT_FALSE(agent->enabled());
  const Vector3 destination = agent->destination;
  const engine::Quaternion heading = agent->rotation;
  // Both forms of SetTarget are tried, with and without a heading, since either could overwrite
  // what the stopped agent holds.
  member->SetTarget({9, 0, 9}, engine::Quaternion::Euler(0, 90, 0));
  member->SetTarget({7, 0, 7});
  EXPECT_EQ(agent->destination, destination);
  EXPECT_EQ(agent->rotation, heading);
}

TEST_F(CrowdWorld, ALeadersBodyIsDynamicAndWeightlessWhateverItsTemplateSaid) {
  engine::SceneObject* body = engine::SceneObject::Create("leader");
  crowd_test::BuildBody(*body);
  auto* rigidbody = body->GetComponent<engine::Rigidbody>();
  // Both flags are set to the opposite of what is expected before the control is added. The body
  // is built by hand because Competitor adds the control itself, leaving no moment to do this.
  rigidbody->set_isKinematic(true);
  rigidbody->set_useGravity(true);
  body->set_layer(21);
  body->AddComponent<crowd_test::TestControl>();
  EXPECT_FALSE(rigidbody->isKinematic()) << "a leader is pushed by the physics step";
  EXPECT_FALSE(rigidbody->useGravity()) << "a leader never sinks through the floor";
}

TEST_F(CrowdWorld, TheCrownSitsOnTheLeadersHudPointHiddenWhereverItsTemplateStands) {
  auto* generator = engine::SceneObject::Create("effects")->AddComponent<game::EffectGenerator>();
  engine::SceneObject* crown = engine::SceneObject::Create("crown");
  // An offset from the origin would show up in localPosition if the template's own place were
  // carried over.
  crown->transform().set_position({3, 4, 5});
  generator->crown = crown;
  auto* a = Competitor(21, kSkinA, {10, 0, 10}, 0);
  a->Init(nullptr);
  engine::Transform* hud = a->transform().FindInDescendants("hud");
  ASSERT_EQ(hud->childCount(), 1);
  engine::Transform* placed = hud->GetChild(0);
  EXPECT_EQ(placed->localPosition(), Vector3::zero());
  EXPECT_FALSE(placed->gameObject().activeSelf());
}

}  // namespace
