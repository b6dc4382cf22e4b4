#pragma once
// A bot for the player's leader (headless runs, demos): chases neutral people and smaller crowds,
// runs from bigger ones, and steers only through the drag input, like a finger would.

#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class Collider;
}

namespace game {

class Competitors;

class AutoPilot : public engine::Component {
  THRONG_COMPONENT(AutoPilot)
 public:
  float fleeRadius = 14;    // units: bodies of a bigger crowd this close are run from
  float chaseRadius = 30;   // units: a smaller crowd's leader this close is chased
  float peopleRadius = 40;  // units: neutral people are looked for this far
  float dragLength = 100;   // screen pixels of the virtual drag
  // s, >= 0: a person's reaction time; the heading is chosen afresh only this often and held in
  // between, so the bot cannot dodge or turn on a frame's notice as no finger can
  float reactionTime = 0.25f;
  // Who plays the match, asked every frame; handed in by whoever adds the pilot, since the roster
  // of a running match stands a floor above the controls. Without it the pilot lets go.
  std::function<Competitors&()> competitors;

  AutoPilot() = default;
  AutoPilot(const AutoPilot& other);

 protected:
  void Update() override;

 private:
  bool Heading(engine::Vector3 from, engine::Vector3& direction);
  void Steer(engine::Vector3 worldDirection);
  void Release();

  std::array<engine::Collider*, 256> hits{};
  engine::Vector3 wanderTarget;
  float wanderUntil = 0;
  engine::Vector3 heading;  // the direction chosen at the last decision; zero lets go
  float decideAt = 0;       // game clock, s: the next decision
  bool dragging = false;
};

}  // namespace game
