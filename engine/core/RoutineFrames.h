#pragma once
// Keeps the frames of finished routines for the next routine of the same frame size: the same few
// routines start over and over (every body that wakes runs one), and each start would otherwise
// allocate its frame.

#include <cstddef>

namespace engine {

class RoutineFrames {
 public:
  // A frame of `size` bytes, a kept one when there is one.
  static void* Take(std::size_t size);
  // Keeps `frame` (of `size` bytes, from Take) for a later Take.
  static void Give(void* frame, std::size_t size) noexcept;
  // Frames kept on this thread, for tests.
  static std::size_t keptCount();
};

}  // namespace engine
