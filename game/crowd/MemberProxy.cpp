/*
 * Carries a member's body from hand-out to return. Awake gathers the components, InitRigidbody
 * pins the body, and enabling starts Settle, which lifts the pin two frames later. Release cuts
 * the links so that the pooled body can serve another member. The member must be assigned before
 * the component is enabled, because OnEnable switches it off again without one.
 */
#include "game/crowd/MemberProxy.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/app/Util.h"
#include "game/crowd/InfectiousComponent.h"
#include "game/crowd/Leader.h"
#include "game/pathing/NavAgent.h"
#include "game/presentation/MaterialPropertyManager.h"

namespace game {

namespace {
constexpr float kNewBodyMass = 0.0001f;  // nearly massless: anyone may push a member aside
constexpr float kPinnedDrag = 1000000;   // holds a new body where it was put for its first frames
constexpr float kFreeDrag = 0.0001f;
constexpr int kUprightConstraints =
    engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation;  // 116
}  // namespace

MemberProxy::MemberProxy(const MemberProxy& other)
    : engine::Component(other),
      agent(other.agent),
      collider(other.collider),
      infectious(other.infectious),
      materialManger(other.materialManger),
      animation(other.animation),
      rigidbody(other.rigidbody),
      bip001(other.bip001) {}

game::Leader* MemberProxy::Leader() const { return member ? member->GetLeader() : nullptr; }

// Handles that are already set are kept; only infectious and bip001 are looked up on each call,
// and bip001 keeps its old value when no such bone is found.
void MemberProxy::Awake() {
  engine::SceneObject& body = gameObject();
  if (!agent) agent = body.GetComponent<NavAgent>();
  if (!animation) animation = body.GetComponentInChildren<engine::Animation>(true);
  if (!materialManger) materialManger = body.GetComponentInChildren<MaterialPropertyManager>(true);
  if (!collider) collider = body.GetComponent<engine::CapsuleCollider>();
  if (!rigidbody) rigidbody = body.GetComponent<engine::Rigidbody>();
  infectious = Util::AddMissingComponent<InfectiousComponent>(body);
  if (engine::Transform* bone = transform().FindInDescendants("Bip001")) bip001 = &bone->gameObject();
}

void MemberProxy::OnEnable() {
  if (!member) {
    set_enabled(false);
    return;
  }
  // The heading is read now, so Settle can restore it whatever turns the body in the two frames
  // between.
  StartCoroutine(Settle(transform().forward()));
}

engine::Routine MemberProxy::Settle(engine::Vector3 forward) {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  if (engine::Rigidbody* rb = rigidbody.get()) {
    rb->set_drag(kFreeDrag);
    rb->set_constraints(engine::RigidbodyConstraints::None);
  }
  engine::Vector3 flat = forward.flat();
  transform().set_rotation(engine::Quaternion::LookRotation(flat));
}

void MemberProxy::InitRigidbody() {
  if (engine::CapsuleCollider* c = collider.get()) c->set_enabled(true);
  engine::Rigidbody* rb = rigidbody.get();
  if (!rb) return;
  rb->set_mass(kNewBodyMass);
  rb->set_useGravity(false);
  // A pooled body may come back kinematic from its time as a neutral walker
  // (RoleSpawner::MemberInit), so this is reset at each set-up.
  rb->set_isKinematic(false);
  // These constraints and the drag last until Settle clears them; mass and gravity stay as set
  // here.
  rb->set_constraints(kUprightConstraints);
  rb->set_drag(kPinnedDrag);
  rb->WakeUp();
}

// Copies the body's layer as it is now, so the layer has to be set before this call. Conversion
// stays off while there is no leader or the leader is disabled.
void MemberProxy::InitInfectious() {
  InfectiousComponent* c = infectious.get();
  if (!c) return;
  c->layer = gameObject().layer();
  c->infect = this;
  game::Leader* owner = Leader();
  c->set_enabled(owner && owner->enabled());
}

void MemberProxy::Release() {
  // Layer 0 lies outside roleLayer's 20 to 30, so a returned body no longer counts as anyone's.
  gameObject().set_layer(0);
  member.reset();
  set_enabled(false);
  if (NavAgent* a = agent.get()) a->set_enabled(false);
  if (InfectiousComponent* c = infectious.get()) {
    c->set_enabled(false);
    c->infect = nullptr;
  }
}

void MemberProxy::PlayAnimation(const std::string& name) {
  if (!enabled()) return;
  engine::Animation* player = animation.get();
  // A clip that is already playing is left to run, so repeated calls do not restart it.
  if (player && player->GetClip(name) && !player->IsPlaying(name)) player->Play(name);
}

void MemberProxy::BuffSetting(engine::Vector3 target, float speed) {
  if (NavAgent* a = agent.get()) {
    a->SetDestination(target);
    a->speed = speed;
  }
}

void MemberProxy::SetColor(const std::string& name, engine::Color color) {
  if (!enabled()) return;
  if (MaterialPropertyManager* m = materialManger.get()) m->SetColor(name, color);
}

}  // namespace game
