#include "game/boosts/SpeedBuff.h"

#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/crowd/RoleControl.h"
#include "game/match/PlayerManager.h"

namespace game {

SpeedBuff::SpeedBuff(const SpeedBuff& other)
    : engine::Component(other), addSpeed(other.addSpeed), time(other.time), effectTemplate(other.effectTemplate) {}

bool SpeedBuff::Active() const { return enabled() && control.get() != nullptr; }

void SpeedBuff::Play() {
  RoleControl* leader = PlayerManager::Instance().LocalPlayer()->control.get();
  if (!leader) return;
  // Replaying a running boost only restarts its time: the speed to give back is the unboosted one.
  if (!Active() || control.get() != leader) oldSpeed = leader->speed;
  control = leader;
  remainTime = time;
  set_enabled(true);
  leader->ChangeSpeed(addSpeed);
  if (!effect && effectTemplate) effect = engine::Instantiate(*effectTemplate);
  if (engine::SceneObject* shown = effect.get()) {
    shown->transform().set_position(leader->transform().position());
    shown->SetActive(true);
  }
}

void SpeedBuff::LateUpdate() {
  if (remainTime < kEndThreshold) {
    End();
    return;
  }
  RoleControl* leader = control.get();
  if (engine::SceneObject* shown = effect.get(); shown && leader) {
    shown->transform().set_position(leader->transform().position());
  }
  remainTime -= engine::Time::deltaTime();
}

void SpeedBuff::Stop() {
  remainTime = 0;
  End();
}

void SpeedBuff::End() {
  // Also when stopped early: a boost that is over must not leave the crowd boosted.
  if (RoleControl* leader = control.get()) leader->ChangeSpeed(oldSpeed);
  control.Reset();
  set_enabled(false);
  if (engine::SceneObject* shown = effect.get()) shown->SetActive(false);
}

}  // namespace game
