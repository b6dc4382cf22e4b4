#pragma once
// Reads a clip chunk by chunk for a streamed voice, wrapping to the start when it loops, so
// every chunk continues exactly where the previous one ended.

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

class AudioClip;

class StreamCursor {
 public:
  // Fills `out` (interleaved, a whole number of frames) from the current position and returns the
  // frames written: fewer than asked only at the end of a clip that does not loop, 0 once done.
  size_t Fill(const AudioClip& clip, bool loop, std::span<int16_t> out);

 private:
  size_t frame_ = 0;
};

}  // namespace engine
