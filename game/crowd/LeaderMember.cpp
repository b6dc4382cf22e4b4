/*
 * Keeps a member's record apart from the pooled body that shows it, so the record lives on while
 * bodies are requested, swapped and recycled. SetLeader asks the role builder for a body in the
 * crowd's skin, the stored callback passes it to OnChangeSkin, and that places it, configures it
 * and sets it moving. Layer, speeds and target are kept on the record, so values set while no body
 * is there are applied when one arrives. The body handles may be empty, hence the checks before
 * each use.
 */
#include "game/crowd/LeaderMember.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/app/Util.h"
#include "game/crowd/InfectiousComponent.h"
#include "game/crowd/Leader.h"
#include "game/crowd/MemberProxy.h"
#include "game/crowd/RoleBuilder.h"
#include "game/crowd/RoleControl.h"
#include "game/pathing/NavAgent.h"
#include "game/presentation/EffectGenerator.h"
#include "game/roster/GameConfig.h"

namespace game {

namespace {
// Members on this layer get no infect or number effect when a body arrives.
constexpr int kNeutralLayer = 20;
constexpr float kStoppedDrag = 10000000;  // pins a body where it stands
// Units: a member keeps its path while its leader stays within this of the path's end, two thirds
// of a body's width; re-planning every member every frame was most of a big crowd's frame.
constexpr float kReplanDistance = 0.5f;
}  // namespace

LeaderMember::LeaderMember() {
  GameConfig* config = GameConfig::Instance();
  accleration = config ? config->freeAccleration : 100;
  speedOffset = config ? config->followerSpeedOffset : 1;
}

void LeaderMember::SetLayer(int value) {
  layer = value;
  if (MemberProxy* body = proxy.get()) {
    body->gameObject().set_layer(value);
    // Contact pairing compares the component's layer, not the object's, so both have to change
    // together.
    if (InfectiousComponent* infectious = body->infectious.get()) infectious->layer = value;
  }
}

game::Leader* LeaderMember::GetLeader() const { return leader.get(); }

MemberProxy* LeaderMember::Proxy() const { return proxy.get(); }

NavAgent* LeaderMember::agent() const { return agent_.get(); }

bool LeaderMember::Enabled() const {
  MemberProxy* body = proxy.get();
  return body && body->enabled();
}

void LeaderMember::SetLeader(game::Leader* value) {
  if (leader.get() == value) return;
  leader = value;
  if (!value) return;
  if (auto* control = dynamic_cast<RoleControl*>(value)) {
    // With a leader at speed 5 and the fallback offset of 1, the member gets 6.
    speed = control->speed + speedOffset;
    angleSpeed = control->angleSpeed;
    accleration = control->acceleration;
  }
  // With the same skin the present body stays, or a request already under way for it simply
  // continues.
  if (curResID == value->resID) return;
  curResID = value->resID;
  RoleBuilder* builder = RoleBuilder::Instance();
  if (!builder) return;
  // Otherwise a body in the former skin could still arrive and be put on.
  if (loading != 0) builder->CanceRequest(loading);
  if (!onBody) MakeBodyCallback();
  loading = builder->GetRequest(curResID, onBody, {});
}

// Needs a record already owned by a shared_ptr, since weak_from_this is empty before that; so the
// constructor cannot do this. The weak pointer also keeps the record from holding itself alive
// through its own onBody.
void LeaderMember::MakeBodyCallback() {
  // The record may be gone by the time the body arrives (a collected piece): then the body goes back.
  std::weak_ptr<LeaderMember> self = weak_from_this();
  onBody = std::make_shared<const RoleBuilder::BodyCallback>([self](engine::SceneObject* body, const ArgList& args) {
    if (MemberPtr member = self.lock()) {
      member->OnChangeSkin(body, args);
    } else if (body) {
      if (RoleBuilder* b = RoleBuilder::Instance()) b->Recycle(body);
    }
  });
}

std::shared_ptr<LeaderMember> LeaderMember::Create() {
  // With the stock used up a plain new record is made, and SetLeader builds its callback on the
  // first request.
  if (made.empty()) return std::make_shared<LeaderMember>();
  std::shared_ptr<LeaderMember> member = std::move(made.back());
  made.pop_back();
  return member;
}

void LeaderMember::Reserve(size_t count) {
  if (made.capacity() < count) made.reserve(count);
  // Tops the stock up to count instead of adding count: with 30 ready, a call for 50 makes 20.
  while (made.size() < count) {
    made.push_back(std::make_shared<LeaderMember>());
    made.back()->MakeBodyCallback();
  }
}

void LeaderMember::OnChangeSkin(engine::SceneObject* body, const ArgList&) {
  loading = 0;
  if (!body) return;  // a resource id without a template: the member stays as it is
  if (MemberProxy* old = proxy.get()) {
    old->Release();
    // The new body takes over the pose before the old one is recycled and may be reused elsewhere.
    body->transform().SetPositionAndRotation(old->transform().position(), old->transform().rotation());
    if (RoleBuilder* builder = RoleBuilder::Instance()) builder->Recycle(&old->gameObject());
  }
  // SetLayer reaches only a body that is present, so a layer chosen during the load is applied
  // here.
  Util::ChangeLayer(*body, layer);
  MemberProxy* next = Util::AddMissingComponent<MemberProxy>(*body);
  proxy = next;
  next->member = shared_from_this();
  // A pending birth pose overrides the one taken from the old body.
  if (bornFromPos) body->transform().SetPositionAndRotation(bornPos, bornRotate);

  next->set_enabled(true);
  collider = next->collider;
  agent_ = next->agent;
  next->InitRigidbody();
  next->InitInfectious();
  if (NavAgent* a = agent_.get()) {
    a->speed = speed;
    a->angularSpeed = angleSpeed;
    a->acceleration = accleration;
    a->physic = true;
  }
  game::Leader* owner = leader.get();
  if (layer != kNeutralLayer && owner) {
    if (engine::SceneObject* bip = next->bip001.get()) EffectGenerator::GenInfectEffect(bip->transform(), owner->color);
    if (!bornFromPos) EffectGenerator::GenNumEffect(body->transform(), owner->color);
  }
  if (NavAgent* a = agent_.get()) a->set_enabled(true);
  body->SetActive(true);
  if (bornFromPos) {
    next->PlayAnimation(bornAnima);
    // Used once: the next skin change keeps the old body's pose, shows the number effect and goes
    // straight to running.
    bornFromPos = false;
  } else {
    next->PlayAnimation("run");
  }
  // SetTarget only stores its target while there is no enabled agent, so the latest one is handed
  // over now.
  if (NavAgent* a = agent_.get()) a->SetDestination(targetPos, targetRotation);
  // A copy: a subscriber may unsubscribe itself while it runs.
  if (auto notify = OnSkinChanged) notify(*this);
}

// Nothing moves yet; the pose and animation wait for the next body that OnChangeSkin receives.
void LeaderMember::BornFromPos(engine::Vector3 pos, engine::Quaternion rotate, std::string ani) {
  bornPos = pos;
  bornRotate = rotate;
  bornFromPos = true;
  bornAnima = std::move(ani);
}

void LeaderMember::SetTarget(engine::Vector3 target) {
  targetPos = target;
  NavAgent* a = agent_.get();
  if (a && a->enabled()) a->SetDestination(target);
}

void LeaderMember::SetTarget(engine::Vector3 target, engine::Quaternion rotation) {
  targetPos = target;
  targetRotation = rotation;
  NavAgent* a = agent_.get();
  if (!a || !a->enabled()) return;
  a->SetTargetDirection(rotation);
  // For a path ending at x = 10, a target at 10.4 keeps the path, while one at 10.6 calls for a
  // new plan.
  a->FollowDestination(target, kReplanDistance);
}

void LeaderMember::PlayAnimation(const std::string& name) {
  if (MemberProxy* body = proxy.get()) body->PlayAnimation(name);
}

void LeaderMember::Begin() {
  MemberProxy* body = proxy.get();
  if (!body) return;
  body->PlayAnimation("run");
  if (InfectiousComponent* infectious = body->infectious.get()) infectious->set_enabled(true);
  if (NavAgent* a = agent_.get()) a->set_enabled(true);
}

void LeaderMember::End() {
  MemberProxy* body = proxy.get();
  if (!body) return;
  // Disabling the component unregisters it from the conversion system, so later snapshots leave
  // this body out.
  if (InfectiousComponent* infectious = body->infectious.get()) infectious->set_enabled(false);
  if (NavAgent* a = agent_.get()) a->set_enabled(false);
  if (engine::Rigidbody* rb = body->rigidbody.get()) rb->set_drag(kStoppedDrag);
}

// Gives back the body but does not touch the crowd's list, so callers remove the member there
// themselves. The handles are cleared before the release, so the record no longer points at a body
// that is going back; a second call finds neither request nor body and returns.
void LeaderMember::Destory() {
  RoleBuilder* builder = RoleBuilder::Instance();
  if (loading != 0 && builder) builder->CanceRequest(loading);
  loading = 0;
  MemberProxy* body = proxy.get();
  proxy.Reset();
  agent_.Reset();
  collider.Reset();
  if (!body) return;
  body->Release();
  if (builder) builder->Recycle(&body->gameObject());
}

}  // namespace game
