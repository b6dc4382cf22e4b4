/*
 * Keeps an area stocked with neutral people, adding one member at a time up to maxNum and sending
 * those who have stopped to a new random point in the range box. A member's record exists before
 * its body, so the body's physics settings wait in OnSkinChanged until the first one arrives.
 */
#include "game/crowd/RoleSpawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/app/Util.h"
#include "game/crowd/MemberProxy.h"
#include "game/pathing/NavAgent.h"
#include "game/roster/GameConfig.h"

namespace game {

void RoleSpawner::OnEnable() {
  game::Leader::OnEnable();
  if (!bornPosProxy || !range) {
    engine::Log::Error("RoleSpawner 参数错误！");
    set_enabled(false);
  }
  // The first birth thus comes only after a full bornInterval.
  lastTime = engine::Time::time();
  if (GameConfig* config = GameConfig::Instance()) resID = config->freeResID;
}

void RoleSpawner::Update() {
  const float now = engine::Time::time();
  // Missed time is not made up: with an interval of 0.5, a birth at 0.7 puts the next one after
  // 1.2. While the crowd is full lastTime stands still, so a place freed later may be filled at
  // once.
  if (Count() < maxNum && now - lastTime > bornInterval) {
    lastTime = now;
    auto member = LeaderMember::Create();
    member->SetLeader(this);
    // Joining a leader overwrites the speeds, so these are set after SetLeader.
    if (GameConfig* config = GameConfig::Instance()) {
      member->speed = config->freeSpeed;
      member->angleSpeed = config->freeAngleSpeed;
      member->accleration = config->freeAccleration;
    }
    const engine::Transform& spawn = bornPosProxy->transform();
    engine::Vector3 p = spawn.position();
    member->BornFromPos({p.x, 0, p.z}, spawn.rotation(), "walk");
    AddRole(member);
    member->SetLayer(kNeutralLayer);
    member->OnSkinChanged = [this](LeaderMember& m) { MemberInit(m); };
  }
  Foreach([this](const MemberPtr& member) { MemberChcek(member); });
}

// A full crowd plus one birth per interval begun: maxNum 50, interval 2 and 61 seconds give 50 +
// 31 = 81.
size_t RoleSpawner::MostPeople(float seconds) const {
  const float refills = bornInterval > 0 && seconds > 0 ? std::ceil(seconds / bornInterval) : 0;
  return static_cast<size_t>(std::max(0, maxNum)) + static_cast<size_t>(refills);
}

void RoleSpawner::MemberChcek(const MemberPtr& member) {
  if (!member->Enabled()) return;
  NavAgent* agent = member->agent();
  engine::BoxCollider* box = range.get();
  if (!agent || !box || !agent->IsStop()) return;
  engine::Vector3 p = Util::GetRandomPos(*box);
  agent->SetDestination({p.x, 0, p.z});
}

void RoleSpawner::MemberInit(LeaderMember& member) {
  member.OnSkinChanged = nullptr;  // once per member: only its first body
  MemberProxy* body = member.Proxy();
  if (!body) return;
  // Walkers follow their paths by transform; as kinematic bodies they glide there within the
  // physics step and cost no contacts among themselves.
  if (engine::Rigidbody* rb = body->rigidbody.get()) rb->set_isKinematic(true);
  if (NavAgent* agent = body->agent.get()) agent->physic = false;
}

}  // namespace game
