#pragma once
// A player's finger for runs without one (headless runs, demos): looks at the front-most screen for
// a while, then presses one of its buttons, found by name, with a pointer press and release at the
// button's centre, so a run passes through the screens as a player does: Play on the home screen,
// revive or restart after a death, take the rewards on the end screen. Between matches it plays the
// meta game: checks in once a day, spins the free wheel when the home screen says it is due, now and
// then buys the cheapest gold skin it can afford, and closes the pop-ups. Every choice is counted,
// so one seed makes the same choices. A pop-up it knows no button of is closed with the back key.
// A headless run has no one else to notice screens that stopped: when the front screen offers
// nothing to press for too long, outside a match, the run fails naming that screen.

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
  bool metaGame = true;        // between matches also checks in, spins the free wheel and shops
  int shopEvery = 2;           // every n-th stay on the home screen visits the shop first; >= 1
  int shopPressesMax = 6;      // presses in the shop before it leaves whatever happened; >= 1
  // s of game time without anything to press, outside a match, before a headless run fails; > 0.
  // Longer than any wait the screens make on their own (loading, a turning wheel, a slow ad).
  float stuckSeconds = 30;

  int presses() const { return pressCount; }
  int checkIns() const { return checkInCount; }
  int wheelSpins() const { return spinCount; }
  int skinsBought() const { return buyCount; }
  // The button named `name` under `panel` that a finger could press now, or nullptr.
  static engine::Button* FindButton(const BasePanel& panel, std::string_view name);

 protected:
  void Update() override;

 private:
  // The button to press on this screen, or nullptr to wait.
  engine::Button* Choose(BasePanel& panel);
  engine::Button* ChooseAtHome(BasePanel& home);
  engine::Button* ChooseInShop(BasePanel& shop);
  // Notes a stay on the home screen ending with `play` pressed (nullptr: not yet).
  engine::Button* Played(engine::Button* play);
  void Press(engine::Button& button);
  void PressBack();
  // Fails a headless run whose front screen has offered nothing since `progressAt`.
  void NoteStuck(PanelName front, float now);

  PanelName lookingAt = PanelName::None;
  float lookingSince = 0;  // game clock, s
  float nextPress = 0;     // game clock, s
  float progressAt = 0;    // game clock, s: the last press, change of screen or moment of a match
  bool fingerDown = false;
  bool backDown = false;
  engine::Vector2 fingerAt;
  int pressCount = 0;
  int deaths = 0;
  int ends = 0;
  int homeStays = 0;              // Play presses so far
  bool shopSeenThisStay = false;  // the shop was visited since the last Play
  int64_t calendarSeenDay = -1;   // wall-clock day number the check-in calendar was last opened
  int shopPresses = 0;            // presses in the shop since it came to the front
  int checkInCount = 0;
  int spinCount = 0;
  int buyCount = 0;
};

}  // namespace game
