/*
 * Places the collectible pieces when a fight starts and clears them when the match ends or
 * restarts. Each piece is a member of this leader; once its skin arrives, MemberInit freezes and
 * enlarges it and gives it a marker from the pool. The `effects` map ties a piece to its marker,
 * so CollectEvent can put away the right one and OnDestroyItem the rest. OnEnable has to run
 * before any of this, as it registers the observers and creates the pool.
 */
#include "game/crowd/CollectSpawner.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "game/app/MsgCenter.h"
#include "game/crowd/CrowdPayloads.h"
#include "game/crowd/InfectiousComponent.h"
#include "game/crowd/MemberProxy.h"
#include "game/data/PlayerData.h"
#include "game/pathing/NavAgent.h"
#include "game/pathing/NavMeshHelp.h"

namespace game {

namespace {

constexpr int kSkinPieceFlag = 1;  // what conversion by contact reads as "collect me"

}  // namespace

CollectSpawner::CollectSpawner(const CollectSpawner& other)
    : game::Leader(other), count(other.count), scale(other.scale), effect(other.effect) {}

void CollectSpawner::OnEnable() {
  game::Leader::OnEnable();
  MsgCenter& messages = MsgCenter::Instance();
  messages.RegisterObserver(MsgType::StartFight, EventListenerDelegate::Bind(this, &CollectSpawner::OnStartFight));
  messages.RegisterObserver(MsgType::GameEnd, EventListenerDelegate::Bind(this, &CollectSpawner::OnDestroyItem));
  // A restart from the death screen tears the match down without ending it.
  messages.RegisterObserver(MsgType::GameRestart, EventListenerDelegate::Bind(this, &CollectSpawner::OnDestroyItem));
  messages.RegisterObserver(MsgType::CollectMsg, EventListenerDelegate::Bind(this, &CollectSpawner::CollectEvent));
  pool.CreatePool(effect.get(), 0);
  // MemberInit multiplies the marker's scale, so a returned marker must go back to one. With scale
  // 2, a reused marker would otherwise grow from 2 to 4.
  pool.Recycled = [](engine::SceneObject& marker) {
    marker.SetActive(false);
    marker.transform().set_localScale(engine::Vector3::one());
  };
}

// Mirrors OnEnable: an observer added there needs its removal here with the same message type and
// method.
void CollectSpawner::OnDisable() {
  MsgCenter& messages = MsgCenter::Instance();
  messages.RemoveObserver(MsgType::StartFight, EventListenerDelegate::Bind(this, &CollectSpawner::OnStartFight));
  messages.RemoveObserver(MsgType::GameEnd, EventListenerDelegate::Bind(this, &CollectSpawner::OnDestroyItem));
  messages.RemoveObserver(MsgType::GameRestart, EventListenerDelegate::Bind(this, &CollectSpawner::OnDestroyItem));
  messages.RemoveObserver(MsgType::CollectMsg, EventListenerDelegate::Bind(this, &CollectSpawner::CollectEvent));
}

void CollectSpawner::OnStartFight(MsgType, const MsgArgs&) {
  // Read anew at each start, since the skin being collected can change between matches; -1 places
  // nothing.
  resID = PlayerData::Instance().CurrentColloectResID();
  if (resID != -1) SpawnerItem();
}

void CollectSpawner::SpawnerItem() {
  // Pieces face the camera, kept upright by dropping the vertical part: a camera looking along (0,
  // -0.6, 0.8) gives (0, 0, -1). Without a camera they face back.
  engine::Vector3 facing = engine::Vector3::back();
  if (engine::Camera* camera = engine::Camera::main()) facing = -camera->transform().forward();
  facing.y = 0;
  // A camera looking straight down leaves no horizontal direction; face the default way then.
  const engine::Quaternion q = facing.sqrMagnitude() > 1e-6f ? engine::Quaternion::LookRotation(facing.normalized())
                                                             : engine::Quaternion::identity();
  NavMeshHelp* walkable = NavMeshHelp::Instance();
  for (int i = 0; i < count; ++i) {
    auto member = LeaderMember::Create();
    member->SetLeader(this);
    // Without a walkable area all pieces are placed at the origin.
    engine::Vector3 at = walkable ? walkable->GetNavMeshRandomPos() : engine::Vector3::zero();
    member->BornFromPos(at, q, "idle");
    AddRole(member);
    member->SetLayer(kPieceLayer);
    // Freezing, scaling and the marker need the body, so they wait for this callback.
    member->OnSkinChanged = [this](LeaderMember& m) { MemberInit(m); };
  }
}

void CollectSpawner::MemberInit(LeaderMember& member) {
  // Runs once per piece: a second skin change would scale the body again, from 2 to 4, and take
  // another marker.
  member.OnSkinChanged = nullptr;
  MemberProxy* body = member.Proxy();
  if (!body) return;
  // The agent, body and collider are switched off so the piece stands still, while the contact
  // component is left on to carry the flag.
  if (NavAgent* agent = body->agent.get()) agent->set_enabled(false);
  body->set_enabled(false);
  if (engine::CapsuleCollider* collider = body->collider.get()) collider->set_enabled(false);
  if (InfectiousComponent* contact = body->infectious.get()) contact->flag = kSkinPieceFlag;
  engine::Transform& t = body->transform();
  t.set_localScale(t.localScale() * scale);
  // If the pool gives no marker, the piece stays in play without one and gets no entry in
  // `effects`.
  engine::SceneObject* marker = pool.Spawn();
  if (!marker) return;
  marker->transform().set_position(t.position());
  marker->transform().set_localScale(marker->transform().localScale() * scale);
  marker->SetActive(true);
  effects[&member] = marker;
}

void CollectSpawner::CollectEvent(MsgType, const MsgArgs& args) {
  const MemberPtr member = CollectPayload::Read(args).member;
  if (!member) return;
  auto found = effects.find(member.get());
  if (found == effects.end()) return;
  // Taken out before the erase, which invalidates `found`. With the entry gone, a repeated message
  // for the same piece finds nothing and cannot recycle the marker twice.
  engine::SceneObject* marker = found->second.get();
  effects.erase(found);
  if (marker) pool.Recycle(marker);
}

void CollectSpawner::OnDestroyItem(MsgType, const MsgArgs&) {
  // The members go first, so the keys in `effects` may no longer point to anything; the loop uses
  // only the markers. Clearing the map lets a second end or restart message pass without effect.
  Destroy();
  for (auto& [member, marker] : effects) {
    if (engine::SceneObject* m = marker.get()) pool.Recycle(m);
  }
  effects.clear();
}

// Null means either that the piece has no entry or that its marker no longer exists.
engine::SceneObject* CollectSpawner::EffectOf(const LeaderMember* member) const {
  auto found = effects.find(member);
  return found == effects.end() ? nullptr : found->second.get();
}

}  // namespace game
