/*
 * Copies interleaved samples from a clip into the caller's buffer, keeping the position in whole
 * frames between calls.
 */
#include "engine/audio/StreamCursor.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

size_t StreamCursor::Fill(const AudioClip& clip, bool loop, std::span<int16_t> out) {
  const size_t channels = static_cast<size_t>(clip.channels());
  const size_t total = clip.frames();
  if (channels == 0 || total == 0) return 0;
  const size_t wanted = out.size() / channels;
  size_t written = 0;
  while (written < wanted) {
    if (frame_ >= total) {
      if (!loop) break;
      frame_ = 0;
    }
    // Looping a 10-frame clip from frame 8 with 5 wanted copies 2, wraps, then copies 3 and leaves
    // frame_ at 3.
    size_t n = std::min(wanted - written, total - frame_);
    std::copy_n(clip.pcm().begin() + static_cast<std::ptrdiff_t>(frame_ * channels), n * channels,
                out.begin() + static_cast<std::ptrdiff_t>(written * channels));
    frame_ += n;
    written += n;
  }
  return written;
}

}  // namespace engine
