#pragma once
// A component that plays clips: one clip of its own (replaced by each Play, looping or not) and
// any number of one-shots layered on top, all sharing its volume, pitch and channel.

#include <memory>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
  THRONG_COMPONENT(AudioSource)
 public:
  // Copies of one clip a source layers at once; another replaces the oldest. A burst of the same
  // sound then stays one sound instead of summing towards full scale.
  static constexpr int kMaxCopiesOfAClip = 4;

  AudioSource() = default;
  // A copy takes the settings and the clip; what the original plays stays with it.
  AudioSource(const AudioSource& other);

  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  AudioChannel channel = AudioChannel::Effects;

  float volume() const { return volume_; }
  void set_volume(float volume);  // 0 to 1
  float pitch() const { return pitch_; }
  void set_pitch(float pitch);  // > 0; 1 plays at the recorded rate
  // Both apply to the one-shots still sounding, too.
  void set_loop(bool loop);
  void set_channel(AudioChannel channel);

  // Starts `clip` from its beginning, replacing the source's own clip if it was playing.
  void Play();
  // Plays `oneShot` once over whatever the source plays; `volumeScale` scales the source's volume.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
  // Stops the source's clip and every one-shot.
  void Stop();
  bool isPlaying() const;

  // Seconds into the source's own clip (0 when it is not playing).
  float time() const;
  // The gain the mixer applies to the source's own clip (0 when it is not playing).
  float outputGain() const;

 protected:
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  struct OneShot {
    AudioDevice::VoiceId voice = 0;
    float volumeScale = 1;
    const AudioClip* clip = nullptr;  // identity only
  };
  AudioDevice::VoiceSettings Settings(float volumeScale) const;
  void Refresh();
  void DropFinishedOneShots();

  float volume_ = 1;
  float pitch_ = 1;
  AudioDevice::VoiceId voice_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
