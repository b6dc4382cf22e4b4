/*
 * Holds a crowd's members as an ordered list plus an index from member to list position, and
 * manages the shield, crown and marker hung on its leader. AddRole and RemoveRole change list and
 * index together, so finding or removing a member needs no walk. Init supplies the role and the
 * crown; until it has, rank changes and enabling show nothing.
 */
#include "game/crowd/Leader.h"

#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/presentation/EffectGenerator.h"
#include "game/presentation/LeaderMarker.h"
#include "game/roster/GameConfig.h"
#include "game/roster/Role.h"

namespace game {

namespace {

constexpr float kMarkerLift = 0.75f;  // units above the "hud" anchor, clear of the crown

}  // namespace

Leader::Leader(const Leader& other)
    : engine::Component(other), vibrator(other.vibrator), color(other.color), resID(other.resID) {}

void Leader::ReserveMembers(size_t members) {
  spareMembers.Reserve(members);
  spareIndex.Reserve(members);
}

// The caller takes the member out of its former crowd first, as only duplicates within this crowd
// are noticed here.
void Leader::AddRole(const MemberPtr& role, const MemberPtr& near) {
  if (!role || dic.contains(role.get())) return;  // already ours: a caller error, refused
  // The layer goes first: SetLeader may request a new body, and OnChangeSkin reads the layer when
  // that body arrives.
  role->SetLayer(gameObject().layer());
  role->SetLeader(this);
  auto at = roles.begin();
  if (near) {
    auto found = dic.find(near.get());
    // In a crowd A, B with near = A the newcomer lands between them; a near from another crowd
    // leaves it at the front.
    if (found != dic.end()) at = std::next(found->second);
  }
  spareIndex.Insert(dic, role.get(), spareMembers.Insert(roles, at, role));
}

// Only the containers change; the member keeps its leader pointer until SetLeader is called again.
void Leader::RemoveRole(const MemberPtr& role) {
  if (!role) return;
  auto found = dic.find(role.get());
  if (found == dic.end()) return;
  spareMembers.Erase(roles, found->second);
  spareIndex.Erase(dic, found);
}

void Leader::Destroy() {
  MemberList members;
  // Moving the list out first means the crowd already counts zero members while their bodies are
  // being released.
  members.splice(members.end(), roles);
  while (!dic.empty()) spareIndex.Erase(dic, dic.begin());
  for (const MemberPtr& member : members) member->Destory();
  spareMembers.Keep(members);
}

MemberPtr Leader::AddMemberAtPos(engine::Vector3 pos, engine::Quaternion rotate) {
  auto member = LeaderMember::Create();
  GameConfig* config = GameConfig::Instance();
  // Starting values only: when this leader is a RoleControl, SetLeader inside AddRole replaces
  // them with the leader's own.
  member->speed = config ? config->freeSpeed : 0;
  member->angleSpeed = config ? config->freeAngleSpeed : 0;
  AddRole(member);
  member->BornFromPos(pos, rotate, "idle");
  return member;
}

void Leader::Protect(float seconds) {
  // Each call replaces the earlier end, even with a sooner one. At clock 12, Protect(3) holds
  // until just before 15; Protect(0) ends at 12, which the strict comparison already counts as
  // over.
  protectedUntil = engine::Time::timeAsDouble() + seconds;
  // A lifted protection's shield goes at the owner's next update.
  if (!Protected() || _shield) return;
  EffectGenerator* effects = EffectGenerator::Instance();
  engine::SceneObject* templ = effects ? effects->shield.get() : nullptr;
  if (!templ) return;
  engine::SceneObject* shield = engine::Instantiate(*templ, &transform());
  shield->transform().set_localPosition(engine::Vector3::zero());
  _shield = shield;
}

bool Leader::Protected() const { return engine::Time::timeAsDouble() < protectedUntil; }

void Leader::UpdateProtection() {
  if (!_shield || Protected()) return;
  engine::Destroy(_shield.get());
  _shield.Reset();
}

void Leader::Init(const std::shared_ptr<Role>& role) {
  _role = role;
  if (role) AttachMarker(*role);
  // A repeated Init can swap the marker above, but an existing crown is kept.
  if (_crown) return;
  EffectGenerator* effects = EffectGenerator::Instance();
  engine::SceneObject* templ = effects ? effects->crown.get() : nullptr;
  engine::Transform* hud = transform().FindInDescendants("hud");
  if (!templ || !hud) return;
  engine::SceneObject* crown = engine::Instantiate(*templ, hud);
  crown->transform().set_localPosition(engine::Vector3::zero());
  crown->SetActive(false);
  _crown = crown;
}

void Leader::AttachMarker(const Role& role) {
  const MarkerShape shape = MarkerShapeFor(role.Index);
  if (engine::SceneObject* marker = _marker.get()) {
    // A leader taken over by another slot changes its shape with it.
    const LeaderMarker* current = marker->GetComponent<LeaderMarker>();
    if (current && current->shape == shape) return;
    engine::Destroy(marker);
    _marker.Reset();
  }
  EffectGenerator* effects = EffectGenerator::Instance();
  const auto index = static_cast<size_t>(shape);
  // A shape beyond the markers list has no template, which leaves the leader without a marker.
  engine::SceneObject* templ = effects && index < effects->markers.size() ? effects->markers[index].get() : nullptr;
  engine::Transform* hud = transform().FindInDescendants("hud");
  if (!templ || !hud) return;
  engine::SceneObject* marker = engine::Instantiate(*templ, hud);
  marker->transform().set_localPosition({0, kMarkerLift, 0});
  _marker = marker;
}

void Leader::ShowCrown(bool show) {
  if (engine::SceneObject* crown = _crown.get()) crown->SetActive(show);
}

void Leader::OnRankChg() {
  std::shared_ptr<Role> role = _role.lock();
  // Without a rank, or outside the fight, the crown stays as it last was.
  if (!role || role->Rank() == 0 || role->state != RoleState::Fight || !_crown) return;
  ShowCrown(role->Rank() == 1);
}

void Leader::OnEnable() {
  std::shared_ptr<Role> role = _role.lock();
  if (_crown && role) ShowCrown(role->Rank() == 1);
}

}  // namespace game
