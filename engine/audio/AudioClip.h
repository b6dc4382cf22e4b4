#pragma once
// A sound held in memory as 16-bit PCM, found by resource path ("Sounds/kill") once registered.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Clips longer than this are streamed through a few short buffers instead of one long one.
  static constexpr float kStreamAbove = 8;  // s

  // Samples in [-1, 1] (values beyond are clamped), interleaved when there are two channels.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                std::span<const float> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Sample frames (one sample per channel each).
  size_t frames() const { return channels_ > 0 ? pcm_.size() / static_cast<size_t>(channels_) : 0; }
  float length() const { return sampleRate_ > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate_) : 0; }
  bool streamed() const { return length() > kStreamAbove; }
  const std::vector<int16_t>& pcm() const { return pcm_; }

  // Registers a builder under a resource path; it runs on the first Load of that path and its
  // clip is kept for the rest of the run. A second registration replaces the first.
  static void Register(std::string path, std::function<std::shared_ptr<AudioClip>()> builder);
  // The clip at that path, or nullptr when none is registered (or its builder made none).
  static std::shared_ptr<const AudioClip> Load(std::string_view path);

 private:
  AudioClip() = default;
  std::string name_;
  int sampleRate_ = 0;
  int channels_ = 0;
  std::vector<int16_t> pcm_;
};

}  // namespace engine
