#pragma once
// The sound output: opens the system's device (or none, and the game runs silent), keeps the
// master mute, the pause, the music and effects channel volumes, and the voices sources play on.
// Mixing happens on the audio library's own thread; long clips are refilled by a streaming thread.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/AudioChannel.h"

namespace engine {

class AudioClip;

class AudioDevice {
 public:
  // At most this many voices sound at once; a new one past it takes the place of the oldest
  // voice that does not loop.
  static constexpr int kMaxVoices = 32;

  // Opens the default output. Without one, logs a single warning and returns false; every
  // playback call then does nothing. Opening an open device does nothing and returns true.
  static bool Open();
  // Stops every voice and releases the device; safe when nothing is open.
  static void Close();
  static bool isOpen();

  // Mute silences the output and keeps everything playing underneath; it may be set before Open.
  static void SetMuted(bool muted);
  static bool muted();
  // Paused voices keep their place and continue on resume; voices started while paused wait too.
  static void SetPaused(bool paused);
  static bool paused();
  // 0 (silent) to 1; applies at once to what is playing.
  static void SetChannelVolume(AudioChannel channel, float volume);
  static float ChannelVolume(AudioChannel channel);

  // Voices started on this device since it opened whose clip has this name.
  static int PlayCount(std::string_view clipName);
  static int activeVoices();

  // Voices, for AudioSource. An id never names a later voice once its own has ended.
  using VoiceId = uint64_t;  // 0: none
  struct VoiceSettings {
    float volume = 1;  // 0 to 1, times the channel's volume
    float pitch = 1;   // playback rate, > 0
    bool loop = false;
    AudioChannel channel = AudioChannel::Effects;
  };
  static VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
  static void UpdateVoice(VoiceId voice, const VoiceSettings& settings);
  static void StopVoice(VoiceId voice);
  // Sounding, or held by the pause.
  static bool IsVoicePlaying(VoiceId voice);
  // Seconds into the voice's clip.
  static float VoicePosition(VoiceId voice);
  // The gain the mixer applies to the voice: its volume times its channel's times the master's.
  static float VoiceOutputGain(VoiceId voice);
};

}  // namespace engine
