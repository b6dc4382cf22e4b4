/*
 * Registers one callback with the object's animator events while enabled, adding that component if
 * it is absent, and turns the events into sounds spaced by the game clock.
 */
#include "game/presentation/LeaderFootsteps.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/presentation/AnimatorEventManager.h"
#include "game/services/SoundManager.h"

namespace game {

void LeaderFootsteps::OnEnable() {
  AnimatorEventManager* events = gameObject().GetComponent<AnimatorEventManager>();
  if (!events) events = gameObject().AddComponent<AnimatorEventManager>();
  // Made once and kept, since removal knows a callback by its pointer.
  if (!callback) callback = MakeAnimationCallback([this] { Step(); });
  events->AddGeneralEvent(kEvent, callback);
}

void LeaderFootsteps::OnDisable() {
  if (AnimatorEventManager* events = gameObject().GetComponent<AnimatorEventManager>()) {
    events->RemoveEvent(kEvent, callback);
  }
}

void LeaderFootsteps::Step() {
  const float now = engine::Time::time();
  if (now < nextStep) return;
  // Counted from the step just heard: one at 10 s drops those before 10.22 s.
  nextStep = now + minInterval;
  ++heard;
  // Its own spacing, not the manager's shared one-shot cooldown, which the conversion pops use.
  if (SoundManager* sound = SoundManager::instance()) sound->PlayEffectOneShot(kSound, 1, false);
}

}  // namespace game
