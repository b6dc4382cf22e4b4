#pragma once
// Authored callback lists run as its object is created, enabled, disabled or destroyed, and once
// after a delay on request.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiEvent.h"

namespace game {

class TriggerEvent : public engine::Component {
  THRONG_COMPONENT(TriggerEvent)
 public:
  engine::UiEvent<> onAwake;
  engine::UiEvent<> onEnable;
  engine::UiEvent<> onStart;  // authored, never run
  engine::UiEvent<> onDiable;
  engine::UiEvent<> onDestroy;
  engine::UiEvent<> onDelayed;

  TriggerEvent() = default;
  // A copy has no pending delayed run of its own.
  TriggerEvent(const TriggerEvent& other);

  // Runs onDelayed `delayed` seconds of game clock from now, replacing any run still pending.
  void DoDelayed(float delayed);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StopDelayed();
  engine::Routine Delayed(float delayed);

  engine::RoutineId delayedRoutine = 0;  // 0: none pending
};

}  // namespace game
