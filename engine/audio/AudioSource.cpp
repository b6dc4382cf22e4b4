/*
 * Plays clips through AudioDevice voices, holding just their ids: one for the source's own clip
 * and a list for one-shots. Setters store a value, then push it through Refresh to what still
 * sounds; Play and PlayOneShot pass the same settings when a voice starts. Ended one-shots stay
 * listed until the next PlayOneShot with a clip, or Stop.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

// voice_ and oneShots_ keep their defaults, so stopping the copy can't cut off the original's
// sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      channel(other.channel),
      volume_(other.volume_),
      pitch_(other.pitch_) {}

void AudioSource::set_volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  Refresh();
}

void AudioSource::set_pitch(float pitch) {
  // Negated so that NaN is rejected along with zero and negatives; the old pitch stays.
  if (!(pitch > 0)) return;
  pitch_ = pitch;
  Refresh();
}

void AudioSource::set_loop(bool value) {
  loop = value;
  Refresh();
}

void AudioSource::set_channel(AudioChannel value) {
  channel = value;
  Refresh();
}

AudioDevice::VoiceSettings AudioSource::Settings(float volumeScale) const {
  return {volume_ * volumeScale, pitch_, loop, channel};
}

void AudioSource::Refresh() {
  if (voice_) AudioDevice::UpdateVoice(voice_, Settings(1));
  for (const OneShot& shot : oneShots_) {
    AudioDevice::VoiceSettings settings = Settings(shot.volumeScale);
    // One-shots must end by themselves, whatever the source's loop flag says.
    settings.loop = false;
    AudioDevice::UpdateVoice(shot.voice, settings);
  }
}

void AudioSource::Play() {
  if (voice_) AudioDevice::StopVoice(voice_);
  // Without a clip the old voice is still stopped, and voice_ becomes 0.
  voice_ = clip ? AudioDevice::StartVoice(clip, Settings(1)) : 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot) return;
  DropFinishedOneShots();
  const AudioClip* identity = oneShot.get();
  // Oldest first: one-shots are kept in the order they started.
  auto same = [identity](const OneShot& shot) { return shot.clip == identity; };
  // With four copies listed, a fifth stops the first; finished ones were dropped above so they
  // don't count.
  if (std::ranges::count_if(oneShots_, same) >= kMaxCopiesOfAClip) {
    auto oldest = std::ranges::find_if(oneShots_, same);
    AudioDevice::StopVoice(oldest->voice);
    oneShots_.erase(oldest);
  }
  AudioDevice::VoiceSettings settings = Settings(std::max(volumeScale, 0.0f));
  settings.loop = false;
  // Id 0 means no voice started, so nothing is listed.
  if (AudioDevice::VoiceId voice = AudioDevice::StartVoice(std::move(oneShot), settings))
    oneShots_.push_back({voice, volumeScale, identity});
}

void AudioSource::Stop() {
  if (voice_) AudioDevice::StopVoice(voice_);
  voice_ = 0;
  for (const OneShot& shot : oneShots_) AudioDevice::StopVoice(shot.voice);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  if (voice_ && AudioDevice::IsVoicePlaying(voice_)) return true;
  return std::ranges::any_of(oneShots_, [](const OneShot& shot) { return AudioDevice::IsVoicePlaying(shot.voice); });
}

float AudioSource::time() const { return voice_ ? AudioDevice::VoicePosition(voice_) : 0; }

float AudioSource::outputGain() const { return voice_ ? AudioDevice::VoiceOutputGain(voice_) : 0; }

void AudioSource::DropFinishedOneShots() {
  std::erase_if(oneShots_, [](const OneShot& shot) { return !AudioDevice::IsVoicePlaying(shot.voice); });
}

}  // namespace engine
