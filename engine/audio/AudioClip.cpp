/*
 * Converts float samples to 16-bit clips and keeps a registry of clips by path. Register stores a
 * builder, and the first Load of that path runs it and keeps the result. One mutex guards the
 * registry and is held while a builder runs, so a builder must not call Register or Load itself.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace engine {

namespace {

struct Entry {
  std::function<std::shared_ptr<AudioClip>()> builder;
  std::shared_ptr<const AudioClip> built;
  // Tells a builder that returned no clip from one that has not run, so a failure is not tried
  // again.
  bool tried = false;
};

struct Registry {
  std::mutex lock;
  std::map<std::string, Entry, std::less<>> entries;
};

Registry& Clips() {
  static Registry registry;
  return registry;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::span<const float> samples) {
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  clip->name_ = std::move(name);
  clip->sampleRate_ = std::max(sampleRate, 1);
  clip->channels_ = std::clamp(channels, 1, 2);
  // Drops a trailing partial frame: 5 stereo samples leave 4.
  size_t usable = samples.size() - samples.size() % static_cast<size_t>(clip->channels_);
  clip->pcm_.resize(usable);
  for (size_t i = 0; i < usable; ++i) {
    // NaN and infinity become silence. Other values scale by 32767, so 0.5 gives 16384 and -1
    // gives -32767.
    float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
    clip->pcm_[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
  }
  return clip;
}

void AudioClip::Register(std::string path, std::function<std::shared_ptr<AudioClip>()> builder) {
  Registry& r = Clips();
  std::lock_guard guard(r.lock);
  // Replacing the entry clears tried, so the next Load runs the new builder; clips already handed
  // out live on with their holders.
  r.entries[std::move(path)] = Entry{std::move(builder), nullptr, false};
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
  Registry& r = Clips();
  std::lock_guard guard(r.lock);
  auto it = r.entries.find(path);
  if (it == r.entries.end()) return nullptr;
  Entry& entry = it->second;
  if (!entry.tried) {
    entry.tried = true;
    if (entry.builder) entry.built = entry.builder();
  }
  return entry.built;
}

}  // namespace engine
