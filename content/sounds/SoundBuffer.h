#pragma once
// A float sound being rendered: notes, noise bursts and filters mixed into one or two channels,
// then levelled into a clip. Rendering is deterministic: the noise has its own fixed seed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace content {

enum class Wave {
  Sine,
  Triangle,  // odd harmonics falling with the square of their number: soft and hollow
  Square,    // odd harmonics falling with their number, band-limited: bright, chiptune-like
  Saw,       // every harmonic, band-limited: brassy
};

// One tone. Its loudness rises over `attack`, falls by e every `decay` seconds (0: held), and
// fades to exactly zero over the last `release` seconds, so it ends silent at start + length.
struct Note {
  float start = 0;   // s
  float length = 0;  // s, > attack + release
  float frequency = 440;
  float frequencyEnd = 0;  // Hz at the end of a glide (exponential); 0: no glide
  Wave wave = Wave::Sine;
  float gain = 1;
  float attack = 0.005f;   // s
  float decay = 0;         // s
  float release = 0.01f;   // s
  float pan = 0;           // -1 left to 1 right (stereo buffers)
  float vibratoDepth = 0;  // fraction of the frequency
  float vibratoRate = 5;   // Hz
};

// Filtered noise with the same envelope parameters as a note.
struct NoiseBurst {
  float start = 0, length = 0;
  float gain = 1;
  float attack = 0.001f, decay = 0, release = 0.01f;
  float lowPass = 8000;  // Hz, one-pole
  float highPass = 0;    // Hz, one-pole; 0: none
};

class SoundBuffer {
 public:
  SoundBuffer(int sampleRate, int channels, float seconds);

  // A buffer whose end wraps onto its start: sound that runs past the end continues from the
  // beginning, as it will when the clip loops.
  void set_circular(bool circular) { circular_ = circular; }

  void Add(const Note& note);
  void Add(const NoiseBurst& burst);
  // Removes the average (the offset a glide or a one-sided burst leaves).
  void RemoveOffset();
  // Scales so the loudest `window` seconds have `targetRms`, but no sample is above `maxPeak`.
  void Level(float targetRms, float maxPeak, float window = 0.1f);

  int sampleRate() const { return rate_; }
  int channels() const { return channels_; }
  size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  const std::vector<float>& samples() const { return samples_; }

  std::shared_ptr<engine::AudioClip> ToClip(std::string name) const;

 private:
  float Envelope(float t, float length, float attack, float decay, float release) const;
  void Mix(int64_t frame, float value, float pan);
  float NextNoise();

  int rate_;
  int channels_;
  bool circular_ = false;
  std::vector<float> samples_;
  uint32_t noise_ = 0x9E3779B9u;
};

}  // namespace content
