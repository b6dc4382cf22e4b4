/*
 * Lifecycle calls run the matching authored list directly, while the delayed list runs from a
 * coroutine whose id is kept so that it can be replaced or cancelled. Disabling cancels it.
 */
#include "game/presentation/TriggerEvent.h"

namespace game {

TriggerEvent::TriggerEvent(const TriggerEvent& other)
    : engine::Component(other),
      onAwake(other.onAwake),
      onEnable(other.onEnable),
      onStart(other.onStart),
      onDiable(other.onDiable),
      onDestroy(other.onDestroy),
      onDelayed(other.onDelayed) {}

void TriggerEvent::Awake() { onAwake.Invoke(); }

void TriggerEvent::OnEnable() { onEnable.Invoke(); }

void TriggerEvent::OnDisable() {
  StopDelayed();
  onDiable.Invoke();
}

void TriggerEvent::OnDestroy() { onDestroy.Invoke(); }

void TriggerEvent::DoDelayed(float delayed) {
  StopDelayed();
  delayedRoutine = StartCoroutine(Delayed(delayed));
}

void TriggerEvent::StopDelayed() {
  if (delayedRoutine == 0) return;
  StopCoroutine(delayedRoutine);
  delayedRoutine = 0;
}

engine::Routine TriggerEvent::Delayed(float delayed) {
  co_await engine::WaitForSeconds(delayed);
  // Cleared before the callbacks run, so one that calls DoDelayed or disables this object does not
  // stop the routine it is running in.
  delayedRoutine = 0;
  onDelayed.Invoke();
}

}  // namespace game
