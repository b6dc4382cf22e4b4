#pragma once
// Small clips for the audio tests: a quiet tone of a given length.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audiotest {

inline std::shared_ptr<engine::AudioClip> Tone(std::string name, float seconds, int rate = 22050, int channels = 1) {
  std::vector<float> samples(static_cast<size_t>(seconds * rate) * static_cast<size_t>(channels));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.2f * std::sin(static_cast<float>(i / channels) * 0.05f);
  return engine::AudioClip::FromSamples(std::move(name), rate, channels, samples);
}

}  // namespace audiotest
