/*
 * Synthesises sound by adding values into interleaved float samples. Each Add walks its frames,
 * shapes an oscillator or filtered noise with Envelope and passes the result to Mix, which handles
 * wrapping, range and pan. The circular flag is read for each mixed value, so set it before the
 * first Add. RemoveOffset and Level work on what is already in the buffer and belong after the
 * last Add, with Level last because shifting the samples changes their peak.
 */
#include "content/sounds/SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace content {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Sum of harmonics up to a little below the Nyquist frequency, so no partial folds back.
float Oscillator(Wave wave, float phase, float frequency, int rate) {
  if (wave == Wave::Sine) return std::sin(phase);
  // At 44100 Hz a 5000 Hz tone gets 0.45 * 44100 / 5000 = 3.97, so 3 partials. The outer max keeps
  // the fundamental for very high tones, the inner one avoids dividing by zero.
  const int limit = std::max(1, static_cast<int>(0.45f * static_cast<float>(rate) / std::max(frequency, 1.0f)));
  float sum = 0;
  // A triangle's partials fade fast; past the seventh they are below hearing in a mix.
  const int partials = std::min(limit, wave == Wave::Triangle ? 7 : 16);
  for (int n = 1; n <= partials; ++n) {
    const float fn = static_cast<float>(n);
    switch (wave) {
      case Wave::Triangle:
        // Odd partials alternate in sign: +1, -3, +5, -7. Without that the sum would not form a
        // triangle.
        if (n % 2) sum += ((n / 2) % 2 ? -1.0f : 1.0f) * std::sin(fn * phase) / (fn * fn);
        break;
      case Wave::Square:
        if (n % 2) sum += std::sin(fn * phase) / fn;
        break;
      case Wave::Saw: sum += std::sin(fn * phase) / fn; break;
      case Wave::Sine: break;
    }
  }
  switch (wave) {
    // These factors bring the Fourier sums to about full scale; the extra 0.8 and 0.7 turn down
    // the square and the saw.
    case Wave::Triangle: return sum * 8 / (std::numbers::pi_v<float> * std::numbers::pi_v<float>);
    case Wave::Square: return sum * 4 / std::numbers::pi_v<float> * 0.8f;
    case Wave::Saw: return sum * 2 / std::numbers::pi_v<float> * 0.7f;
    case Wave::Sine: break;
  }
  return 0;
}

}  // namespace

// `seconds` must not be negative, as the frame count becomes unsigned. Half a second of stereo at
// 44100 Hz is 22050 frames and 44100 samples.
SoundBuffer::SoundBuffer(int sampleRate, int channels, float seconds)
    : rate_(std::max(sampleRate, 1000)), channels_(std::clamp(channels, 1, 2)) {
  samples_.assign(
      static_cast<size_t>(std::lround(seconds * static_cast<float>(rate_))) * static_cast<size_t>(channels_), 0.0f);
}

float SoundBuffer::Envelope(float t, float length, float attack, float decay, float release) const {
  if (t < 0 || t >= length) return 0;
  float level = 1;
  // Raised-cosine edges: the slope is zero where the sound starts and where it ends, so neither
  // end clicks.
  if (attack > 0 && t < attack) level *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t / attack);
  if (decay > 0) level *= std::exp(-t / decay);
  const float untilEnd = length - t;
  if (release > 0 && untilEnd < release)
    level *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * untilEnd / release);
  return level;
}

void SoundBuffer::Mix(int64_t frame, float value, float pan) {
  const int64_t total = static_cast<int64_t>(frames());
  if (circular_) {
    // The second modulo handles negative frames, whose remainder is negative in C++: with 100
    // frames, -3 becomes 97 and 103 becomes 3.
    frame = ((frame % total) + total) % total;
  } else if (frame < 0 || frame >= total) {
    return;
  }
  const size_t at = static_cast<size_t>(frame) * static_cast<size_t>(channels_);
  if (channels_ == 1) {
    samples_[at] += value;
    return;
  }
  // Constant-power pan.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * std::numbers::pi_v<float> / 4;
  samples_[at] += value * std::cos(angle);
  samples_[at + 1] += value * std::sin(angle);
}

void SoundBuffer::Add(const Note& note) {
  const float rate = static_cast<float>(rate_);
  const int64_t first = std::lround(note.start * rate);
  const int64_t count = std::lround(note.length * rate);
  const float end = note.frequencyEnd > 0 ? note.frequencyEnd : note.frequency;
  // The glide is exponential: the same musical interval every second.
  const double glide = count > 0 ? std::pow(double(end) / note.frequency, 1.0 / double(count)) : 1;
  // Multiplied once per frame, so it is a double to keep rounding from building up. A glide from
  // 440 to 880 Hz passes 622 Hz halfway.
  double base = note.frequency;
  float phase = 0;
  for (int64_t i = 0; i < count; ++i, base *= glide) {
    const float t = static_cast<float>(i) / rate;
    float f = static_cast<float>(base);
    if (note.vibratoDepth > 0) f *= 1 + note.vibratoDepth * std::sin(kTwoPi * note.vibratoRate * t);
    const float v = Oscillator(note.wave, phase, f, rate_);
    Mix(first + i, note.gain * Envelope(t, note.length, note.attack, note.decay, note.release) * v, note.pan);
    // The phase is accumulated from the current frequency rather than computed from t, so glides
    // and vibrato bend the pitch without a jump in the wave.
    phase += kTwoPi * f / rate;
    if (phase > kTwoPi) phase -= kTwoPi;
  }
}

// The state carries over from burst to burst, so the order in which bursts are added changes their
// samples. It must never be zero, because xorshift would then stay at zero.
float SoundBuffer::NextNoise() {
  // xorshift32: the same noise on every run and machine.
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

void SoundBuffer::Add(const NoiseBurst& burst) {
  const float rate = static_cast<float>(rate_);
  const int64_t first = std::lround(burst.start * rate);
  const int64_t count = std::lround(burst.length * rate);
  // Share of the remaining distance the filter covers per sample: 8000 Hz at a rate of 44100 gives
  // about 0.68. A lower cutoff gives a smaller share and a duller sound.
  const float lowAlpha = 1 - std::exp(-kTwoPi * burst.lowPass / rate);
  const float highAlpha = burst.highPass > 0 ? 1 - std::exp(-kTwoPi * burst.highPass / rate) : 0;
  float low = 0, slow = 0;
  for (int64_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / rate;
    low += lowAlpha * (NextNoise() - low);
    // Follows the slow part of the signal; subtracting it below leaves the high-passed rest.
    slow += highAlpha * (low - slow);
    const float v = burst.highPass > 0 ? low - slow : low;
    Mix(first + i, burst.gain * Envelope(t, burst.length, burst.attack, burst.decay, burst.release) * v, 0);
  }
}

void SoundBuffer::RemoveOffset() {
  for (int c = 0; c < channels_; ++c) {
    double sum = 0;
    for (size_t i = static_cast<size_t>(c); i < samples_.size(); i += static_cast<size_t>(channels_))
      sum += samples_[i];
    const float mean = static_cast<float>(sum / static_cast<double>(std::max<size_t>(frames(), 1)));
    for (size_t i = static_cast<size_t>(c); i < samples_.size(); i += static_cast<size_t>(channels_))
      samples_[i] -= mean;
  }
}

void SoundBuffer::Level(float targetRms, float maxPeak, float window) {
  float peak = 0;
  for (float s : samples_) peak = std::max(peak, std::abs(s));
  // Silence has no level to scale. Returning here also covers an empty buffer, for which the clamp
  // below would have an upper bound under its lower one.
  if (peak <= 0) return;
  const size_t span =
      std::clamp<size_t>(static_cast<size_t>(window * static_cast<float>(rate_)) * channels_, 1, samples_.size());
  double sum = 0, loudest = 0;
  for (size_t i = 0; i < samples_.size(); ++i) {
    sum += double(samples_[i]) * samples_[i];
    // Running sum of squares over the last `span` samples, both channels together; only full
    // windows compete for the loudest.
    if (i >= span) sum -= double(samples_[i - span]) * samples_[i - span];
    if (i + 1 >= span) loudest = std::max(loudest, sum);
  }
  const float rms = static_cast<float>(std::sqrt(std::max(loudest, 0.0) / static_cast<double>(span)));
  float gain = rms > 0 ? targetRms / rms : 1;
  // The peak limit wins over the loudness: an rms of 0.1 with target 0.2 asks for gain 2, but a
  // peak of 0.5 with limit 0.8 allows 1.6.
  gain = std::min(gain, maxPeak / peak);
  for (float& s : samples_) s *= gain;
}

std::shared_ptr<engine::AudioClip> SoundBuffer::ToClip(std::string name) const {
  return engine::AudioClip::FromSamples(std::move(name), rate_, channels_, samples_);
}

}  // namespace content
