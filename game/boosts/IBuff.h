#pragma once
// A timed boost of the player's crowd that the buff manager starts and stops by name.

namespace game {

class IBuff {
 public:
  virtual ~IBuff() = default;
  // Starts the boost, or restarts its time when it is already running.
  virtual void Play() = 0;
  virtual void Stop() = 0;
};

}  // namespace game
