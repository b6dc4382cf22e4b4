#pragma once
// A player's finger for runs without one (headless runs, demos): looks at the front-most screen for
// a while, then presses one of its buttons, found by name, with a pointer press and release at the
// button's centre, so a run passes through the screens as a player does: Play on the home screen,
// revive or restart after a death, take the rewards on the end screen. Every choice is counted, so
// one seed makes the same choices. A pop-up it knows no button of is closed with the back key.

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "game/ui/PanelName.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace game {

class BasePanel;

class InterfaceAutoPilot : public engine::Component {
  THRONG_COMPONENT(InterfaceAutoPilot)
 public:
  static constexpr int64_t kFinger = 7;  // pointer id of the pilot's finger

  float settleSeconds = 0.6f;  // s a screen is looked at before a press, and after one; >= 0
  int reviveEvery = 2;         // every n-th death takes the revive video when it is offered; >= 1
  int wheelEvery = 3;          // every n-th end screen takes the wheel video when it is offered; >= 1

  int presses() const { return pressCount; }
  // The button named `name` under `panel` that a finger could press now, or nullptr.
  static engine::Button* FindButton(const BasePanel& panel, std::string_view name);

 protected:
  void Update() override;

 private:
  // The button to press on this screen, or nullptr to wait.
  engine::Button* Choose(BasePanel& panel);
  void Press(engine::Button& button);
  void PressBack();

  PanelName lookingAt = PanelName::None;
  float lookingSince = 0;  // game clock, s
  float nextPress = 0;     // game clock, s
  bool fingerDown = false;
  bool backDown = false;
  engine::Vector2 fingerAt;
  int pressCount = 0;
  int deaths = 0;
  int ends = 0;
};

}  // namespace game
