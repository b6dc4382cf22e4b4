#pragma once
// A device that can shake for a while: a game controller's rumble on the desktop.

#include <cstdint>

namespace engine {

class Rumble {
 public:
  virtual ~Rumble() = default;
  // Shakes for `ms` milliseconds, replacing any shake under way; false when there is no device.
  virtual bool Start(int64_t ms) = 0;
  virtual void Stop() = 0;
};

}  // namespace engine
