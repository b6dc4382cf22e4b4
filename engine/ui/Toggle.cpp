/*
 * State changes pass through Apply, which updates the graphic, then the group, then the listeners.
 * The group is joined and told only while the toggle is active and enabled, so OnEnable announces
 * a toggle that was switched on before that.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* newGroup) {
  if (ToggleGroup* old = group.get(); old && isActiveAndEnabled()) old->Unregister(*this);
  group = newGroup;
  ToggleGroup* group = newGroup;
  if (group && isActiveAndEnabled()) {
    group->Register(*this);
    if (isOn_) group->NotifyToggleOn(*this);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group.get()) {
    g->Register(*this);
    if (isOn_) g->NotifyToggleOn(*this);
  }
  if (Graphic* check = graphic.get()) check->set_enabled(isOn_);
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group.get()) g->Unregister(*this);
  Selectable::OnDisable();
}

void Toggle::set_isOn(bool on) { Apply(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify) {
  if (Graphic* check = graphic.get()) check->set_enabled(on);  // also when unchanged: the graphic may be new
  if (on == isOn_) return;
  // Stored before anyone is told, so a listener that sets the same value again stops at the check
  // above instead of starting another round.
  isOn_ = on;
  if (on) {
    if (ToggleGroup* g = group.get(); g && isActiveAndEnabled()) g->NotifyToggleOn(*this);
  }
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (isOn_) {
    ToggleGroup* g = group.get();
    if (g && !g->MayTurnOff(*this)) return;
  }
  set_isOn(!isOn_);
}

}  // namespace engine
