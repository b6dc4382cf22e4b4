/*
 * Holds plain pointers to the registered toggles and, when one reports that it is on, switches the
 * others off with their listeners told.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle& toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(toggles_, &toggle); }

void ToggleGroup::NotifyToggleOn(Toggle& on) {
  auto toggles = toggles_;  // switching one off tells its listeners, who may change the group
  for (Toggle* t : toggles) {
    if (t != &on && t->isOn()) t->set_isOn(false);
  }
}

// Only a toggle's click handler asks this; set_isOn(false) from code goes through even without
// allowSwitchOff.
bool ToggleGroup::MayTurnOff(const Toggle& toggle) const { return allowSwitchOff || !toggle.isOn(); }

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : toggles_) {
    if (t->isOn()) return t;
  }
  return nullptr;
}

}  // namespace engine
