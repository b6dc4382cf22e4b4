/*
 * Runs a competitor's leader and, through it, the whole crowd. OnEnable fits out the leader's
 * body, Update sends the members after it each frame, and OnDisable ends their run. ReadyFor
 * leaves the component disabled and Fight enables it before starting the members, so the crowd
 * does not chase in between. AddMenber and KillAddMenber place new members with a freshly seeded
 * generator, which makes their layouts repeatable.
 */
#include "game/crowd/RoleControl.h"

#include "engine/anim/Animation.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/Seeker.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/app/Util.h"
#include "game/crowd/InfectiousComponent.h"
#include "game/pathing/NavAgent.h"
#include "game/roster/GameConfig.h"

namespace game {

namespace {
constexpr uint32_t kLayoutSeed = 10000;  // every new crowd is laid out in the same pattern
constexpr float kLeaderMass = 1000000;   // leaders shove members, never the other way round
}  // namespace

void RoleControl::OnEnable() {
  game::Leader::OnEnable();
  engine::SceneObject& body = gameObject();
  Util::AddMissingComponent<engine::Seeker>(body);  // before the agent, which takes it when created
  if (!agent) agent = Util::AddMissingComponent<NavAgent>(body);
  if (!animation) animation = Util::AddMissingComponent<engine::Animation>(body);
  if (!infectious) infectious = Util::AddMissingComponent<InfectiousComponent>(body);
  if (!rigidbody) rigidbody = Util::AddMissingComponent<engine::Rigidbody>(body);
  if (!collider) collider = Util::AddMissingComponent<engine::CapsuleCollider>(body);
  GameConfig* config = GameConfig::Instance();
  float radius = config ? config->roleColliderRadius : 1.3f;
  collider->set_radius(radius);
  // The fallback radius of 1.3 gives a capsule 3.9 high.
  collider->set_height(radius * 3);
  infectious->infect = this;
  // Copied at enabling, so the body's layer has to be set before then.
  infectious->layer = body.layer();
  infectious->set_enabled(true);
  rigidbody->set_mass(kLeaderMass);
  rigidbody->set_useGravity(false);
  rigidbody->set_isKinematic(false);
}

void RoleControl::OnDisable() {
  if (InfectiousComponent* c = infectious.get()) {
    c->set_enabled(false);
    c->infect.Reset();
  }
  Foreach([](const MemberPtr& member) { member->End(); });
  // Also drops a PlaceAgain that is still waiting for its frame.
  StopAllCoroutines();
}

void RoleControl::Update() {
  UpdateProtection();
  const engine::Vector3 position = transform().position();
  const engine::Quaternion rotation = transform().rotation();
  Foreach([&](const MemberPtr& member) {
    // Members without an enabled body are passed over and join the chase in the first frame they
    // have one.
    if (member->Enabled()) member->SetTarget(position, rotation);
  });
}

void RoleControl::AddMenber(int num, const std::string& ani) {
  // Read before Destroy, because the old members are replaced as well: 5 present and num 3 lay out
  // 8. A negative num shrinks the crowd, and a total of 0 or less leaves none.
  int current = Count();
  if (current >= 1) Destroy();
  GameConfig* config = GameConfig::Instance();
  engine::Vector3 offset = config ? config->followOffset : engine::Vector3::zero();
  engine::Vector3 p = transform().position();
  engine::Vector3 start = p;
  if (offset.sqrMagnitude() > 0) {
    engine::Vector3 q = transform().TransformPoint(offset);
    // TransformPoint also applies the leader's scale, so only the direction is taken from it and
    // the length from the offset. An offset of length 2 on a body scaled by 3 lands 6 away and is
    // brought back to 2.
    start = p + (q - p).normalized() * offset.magnitude();
  }
  int total = current + num;
  if (total <= 0) return;
  engine::Rng rng(kLayoutSeed);
  engine::Quaternion rotation = transform().rotation();
  for (int i = 0; i < total; ++i) {
    int a = rng.Range(0, 10000), b = rng.Range(0, 10000);
    // Spreads the members over a one-unit square on the positive x and z side of start: a = 2500
    // and b = 5000 add (0.25, 0, 0.5).
    engine::Vector3 spot = start + engine::Vector3(a / 10000.0f, 0, b / 10000.0f);
    MemberPtr member = AddMemberAtPos(spot, rotation);
    member->SetTarget(spot);
    member->BornFromPos(spot, rotation, ani);
  }
}

void RoleControl::KillAddMenber(int num, engine::Vector3 pos, engine::Quaternion rotation) {
  if (num <= 0) return;
  engine::Rng rng(kLayoutSeed);
  float radius = collider ? collider->radius() : 0;
  engine::Vector3 leaderPos = transform().position();
  for (int i = 0; i < num; ++i) {
    int a = rng.Range(0, 10000), b = rng.Range(0, 10000);
    // The square's side is the collider radius: with 1.3, a = 5000 and b = 2500 add (0.65, 0,
    // 0.325). Without a collider, they all stand on the leader's spot.
    engine::Vector3 target = leaderPos + engine::Vector3(a / 10000.0f, 0, b / 10000.0f) * radius;
    MemberPtr member = AddMemberAtPos(pos, rotation);
    member->SetTarget(target);
    member->BornFromPos(target, rotation, "run");
  }
}

void RoleControl::ChangeSpeed(float value) {
  speed = value;
  if (NavAgent* a = agent.get()) a->speed = value;
  Foreach([value](const MemberPtr& member) {
    // The record takes the speed even while the member has no agent to receive it.
    member->speed = value;
    if (NavAgent* a = member->agent()) a->speed = value;
  });
}

void RoleControl::Begin() {
  Foreach([](const MemberPtr& member) { member->Begin(); });
}

void RoleControl::SetPositionAndRotation(engine::Vector3 pos, engine::Vector3 angle) {
  engine::Quaternion rotation = engine::Quaternion::Euler(angle);
  transform().SetPositionAndRotation(pos, rotation);
  if (NavAgent* a = agent.get()) {
    // Switched off and on after the move, so the agent is enabled with the body already in its new
    // place. It ends up enabled even if it was off before.
    a->set_enabled(false);
    a->set_enabled(true);
  }
  StartCoroutine(PlaceAgain(pos, rotation));
}

engine::Routine RoleControl::PlaceAgain(engine::Vector3 pos, engine::Quaternion rotation) {
  co_await engine::NextFrame();
  transform().SetPositionAndRotation(pos, rotation);
}

// Unlike MemberProxy's version this does not ask for enabled(), so a halted leader can still
// change clips.
void RoleControl::PlayAnimation(const std::string& name) {
  engine::Animation* player = animation.get();
  if (player && player->GetClip(name) && !player->IsPlaying(name)) player->Play(name);
}

engine::SceneObject* RoleControl::FindHud() {
  engine::Transform* found = transform().FindInDescendants("hud");
  return found ? &found->gameObject() : nullptr;
}

void RoleControl::ReadyFor(const std::shared_ptr<Role>& role) {
  PlayAnimation("idle");
  set_enabled(false);
  Init(role);
  OnRankChg();
}

void RoleControl::Fight() {
  // Enabled first, so that OnEnable has fitted out the body before the members begin.
  set_enabled(true);
  Begin();
  OnRankChg();
}

void RoleControl::Fall() {
  gameObject().SetActive(false);
  Destroy();
}

void RoleControl::Relive() {
  PlayAnimation("run");
  Begin();
}

void RoleControl::Remove() {
  // The members go while their leader's object still exists.
  Destroy();
  engine::Destroy(&gameObject());
}

}  // namespace game
