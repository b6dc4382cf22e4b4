#pragma once
// An on/off control: its graphic (a check mark) shows while on; in a group, one is on at a time.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  THRONG_COMPONENT(Toggle)
 public:
  Handle<Graphic> graphic;    // shown while on
  Handle<ToggleGroup> group;  // joined when enabled; SetGroup moves a live toggle
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void set_isOn(bool on);
  // Sets the state without telling the listeners (filling a panel from saved data).
  void SetIsOnWithoutNotify(bool on);
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply(bool on, bool notify);
  bool isOn_ = false;
};

}  // namespace engine
