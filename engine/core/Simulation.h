#pragma once
// Worlds that advance only when asked (physics): they register here, and whoever owns the
// stepping (a scene component of the game) advances them all by a given time.

#include <functional>

namespace engine {

class Simulation {
 public:
  // Returns an id for RemoveWorld.
  static int AddWorld(std::function<void(float seconds)> step);
  static void RemoveWorld(int id);
  // Advances every registered world by `seconds`, in registration order.
  static void Step(float seconds);
};

}  // namespace engine
