#pragma once
// Keeps at most one of its toggles on (exactly one unless switching off is allowed).

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
  THRONG_COMPONENT(ToggleGroup)
 public:
  bool allowSwitchOff = false;

  // Toggles call these; the group does not own them.
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // `on` was just switched on: every other one goes off.
  void NotifyToggleOn(Toggle& on);
  // Whether `toggle` may be switched off by a click.
  bool MayTurnOff(const Toggle& toggle) const;
  Toggle* ActiveToggle() const;

 private:
  std::vector<Toggle*> toggles_;
};

}  // namespace engine
