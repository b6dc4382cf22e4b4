#include "game/crowd/InfectiousComponent.h"

#include "game/app/MsgCenter.h"
#include "game/crowd/InfectiousSystem.h"
#include "game/crowd/Leader.h"
#include "game/crowd/MemberProxy.h"
#include "game/crowd/RoleBuilder.h"
#include "game/crowd/RoleControl.h"
#include "game/data/PlayerData.h"
#include "game/services/Misc.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

constexpr int kSkinPiece = 1;
constexpr float kContactSoundCooldown = 0.1f;  // s
constexpr int kContactSoundLayer = 1;

// A competitor whose member-less leader was touched by a bigger crowd: the dead one first.
void SendRoleDie(game::Leader* dead, game::Leader* killer) {
  auto* deadControl = dynamic_cast<RoleControl*>(dead);
  auto* killerControl = dynamic_cast<RoleControl*>(killer);
  if (!deadControl || !killerControl) return;
  if (InfectiousSystem* system = InfectiousSystem::Existing()) ++system->deaths;
  MsgCenter::Instance().SendMsg(MsgType::RoleDie, {deadControl, killerControl});
}

// `loser` meets a stronger crowd `winner`: a member changes sides, a member-less leader dies,
// unless the loser's crowd is still protected at the start of its match.
void Lose(Infect& loser, game::Leader* loserLeader, game::Leader* winner) {
  if (loserLeader && loserLeader->Protected()) return;
  if (MemberPtr member = loser.Member()) {
    if (loserLeader) loserLeader->RemoveRole(member);
    winner->AddRole(member);
    if (InfectiousSystem* system = InfectiousSystem::Existing()) ++system->conversions;
  } else if (loser.IsLeader() && loserLeader && loserLeader->Ability() == 0) {
    SendRoleDie(loserLeader, winner);
  }
}

bool IsLocalPlayerControl(Infect& owner) {
  // The owner itself must be the RoleControl: a piece is collected by the player's leader, not by
  // a member of its crowd.
  auto* control = dynamic_cast<RoleControl*>(&owner);
  return control && control->IsLocalPlayerControl();
}

}  // namespace

void InfectiousComponent::OnEnable() {
  if (InfectiousSystem* system = InfectiousSystem::Instance()) system->AddRole(this);
}

void InfectiousComponent::OnDisable() {
  // Bodies are reused, and a flag left at 1 would make the next contact treat an ordinary person
  // as a skin piece.
  flag = 0;
  if (InfectiousSystem* system = InfectiousSystem::Existing()) system->RemoveRole(this);
}

void InfectiousComponent::OnControllerColliderHit(InfectiousComponent& hit) {
  Infect* self = Owner();
  Infect* other = hit.Owner();
  if (!self || !other) return;
  if ((!self->IsLeader() && !self->Member()) || (!other->IsLeader() && !other->Member())) return;
  game::Leader* l1 = self->Leader();
  game::Leader* l2 = other->Leader();
  if (!l1 || !l2) return;

  // Must come before the strength test: the pieces' crowd has Ability -1, so a crowd at 0 or more
  // would win and convert the piece.
  if (hit.flag == kSkinPiece) {
    if (IsLocalPlayerControl(*self)) CollectSkin(hit, l2);
    hit.time = -1;  // immediately eligible again when not collected
    return;
  }
  if (flag == kSkinPiece) {
    if (IsLocalPlayerControl(*other)) CollectSkin(*this, l1);
    time = -1;
    return;
  }

  // At 5 against 3 the weaker side's touched member changes sides, at 3 against 0 a touched leader
  // can die, and a tie changes nothing.
  int a1 = l1->Ability(), a2 = l2->Ability();
  if (a2 < a1) {
    Lose(*other, l2, l1);
  } else if (a1 < a2) {
    Lose(*self, l1, l2);
  }
  if ((l1->vibrator || l2->vibrator)) {
    SDK::Misc::Vibrator(0.01f);
    // Throttled: a mass conversion pops at most ten times a second.
    if (SoundManager* sound = SoundManager::instance())
      sound->PlayEffectOneShot("Sounds/contagion", kContactSoundCooldown, kContactSoundLayer, false);
  }
}

void InfectiousComponent::CollectSkin(InfectiousComponent& hit, game::Leader* hitLeader) {
  Infect* owner = hit.Owner();
  // This shared pointer keeps the record alive after it leaves the crowd, so the message below can
  // still carry it to the listeners.
  MemberPtr m = owner ? owner->Member() : nullptr;
  if (!m) return;
  if (hitLeader) hitLeader->RemoveRole(m);
  m->Destory();  // its body goes back to the role builder
  PlayerData::Instance().AddSkinColloectNum(1);
  MsgCenter::Instance().SendMsg(MsgType::CollectMsg, {m});
}

}  // namespace game
