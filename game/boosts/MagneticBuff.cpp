/*
 * Runs a timed pull on the people around the player's leader. Play picks the leader, fills the
 * countdown and enables the component; LateUpdate then spends the countdown, sends the people it
 * finds toward the leader's position of that frame, and disables the component once time or leader
 * is gone.
 */
#include "game/boosts/MagneticBuff.h"

#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/crowd/MemberProxy.h"
#include "game/crowd/RoleControl.h"
#include "game/match/PlayerManager.h"

namespace game {

MagneticBuff::MagneticBuff(const MagneticBuff& other)
    : engine::Component(other),
      speed(other.speed),
      range(other.range),
      time(other.time),
      effectTemplate(other.effectTemplate) {}

void MagneticBuff::Play() {
  RoleControl* control = PlayerManager::Instance().LocalPlayer()->control.get();
  if (!control) return;
  leader = control;
  // Replaying refills the time instead of adding to it: with the default of 10, 4 s left become
  // 10, not 14.
  remainTime = time;
  set_enabled(true);
  if (!effect && effectTemplate) effect = engine::Instantiate(*effectTemplate);
  if (engine::SceneObject* shown = effect.get()) shown->SetActive(true);
}

// The effect stays visible until the next LateUpdate, which finds 0 below the threshold and
// switches everything off.
void MagneticBuff::Stop() { remainTime = 0; }

void MagneticBuff::LateUpdate() {
  engine::SceneObject* shown = effect.get();
  RoleControl* control = leader.get();
  if (remainTime < kEndThreshold || !control) {
    set_enabled(false);
    if (shown) shown->SetActive(false);
    return;
  }
  remainTime -= engine::Time::deltaTime();
  const engine::Vector3 p = control->transform().position();
  const engine::Vector3 reach = engine::Vector3::up() * kReachHalfHeight;
  int hits =
      engine::PhysicsWorld::OverlapCapsule(p + reach, p - reach, range, results.data(), kCapacity, 1 << kNeutralLayer);
  // Entries from hits onward may be left over from earlier frames and must not be read.
  for (int i = 0; i < hits; ++i) {
    MemberProxy* person = results[static_cast<size_t>(i)]->gameObject().GetComponent<MemberProxy>();
    if (person && person->enabled()) person->BuffSetting(p, speed);
  }
  if (shown) shown->transform().SetPositionAndRotation(p, control->transform().rotation());
}

}  // namespace game
