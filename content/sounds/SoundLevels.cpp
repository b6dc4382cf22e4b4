/*
 * Measures a clip in one pass per channel, keeping a sliding sum of squares for the loudest tenth
 * of a second. Peak, offset, end samples and seam step report the worst channel, while rms pools
 * the samples of all channels.
 */
#include "content/sounds/SoundLevels.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace content {

SoundLevels SoundLevels::Measure(const engine::AudioClip& clip) {
  SoundLevels m;
  const auto& pcm = clip.pcm();
  const size_t channels = static_cast<size_t>(clip.channels());
  const size_t frames = clip.frames();
  m.seconds = clip.length();
  // An empty clip keeps zeros for all levels; going on would divide by zero and read a first frame
  // that does not exist.
  if (frames == 0) return m;
  auto at = [&](size_t frame, size_t c) { return static_cast<float>(pcm[frame * channels + c]) / 32767.0f; };
  const size_t window = std::max<size_t>(1, static_cast<size_t>(clip.sampleRate()) / 10);
  double total = 0;
  for (size_t c = 0; c < channels; ++c) {
    double sum = 0, windowSum = 0, loudest = 0;
    for (size_t f = 0; f < frames; ++f) {
      const float s = at(f, c);
      m.peak = std::max(m.peak, std::abs(s));
      sum += s;
      total += double(s) * s;
      windowSum += double(s) * s;
      if (f >= window) windowSum -= double(at(f - window, c)) * at(f - window, c);
      loudest = std::max(loudest, windowSum);
    }
    // A clip shorter than the window is averaged over its own length, so it is not reported as
    // quieter than it is.
    const size_t span = std::min(window, frames);
    m.loudestRms = std::max(m.loudestRms, static_cast<float>(std::sqrt(std::max(loudest, 0.0) / double(span))));
    m.offset = std::max(m.offset, static_cast<float>(std::abs(sum / double(frames))));
    m.firstSample = std::max(m.firstSample, std::abs(at(0, c)));
    m.lastSample = std::max(m.lastSample, std::abs(at(frames - 1, c)));
    m.seamStep = std::max(m.seamStep, std::abs(at(0, c) - at(frames - 1, c)));
  }
  m.rms = static_cast<float>(std::sqrt(total / double(frames * channels)));
  return m;
}

}  // namespace content
