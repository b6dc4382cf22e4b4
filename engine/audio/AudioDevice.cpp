/*
 * Plays clips through OpenAL, with one shared state behind one mutex. StartVoice takes a source
 * and a slot and returns an id that later calls use to find the voice again. Short clips play from
 * a cached buffer; long ones are fed chunk by chunk by a streaming thread that runs from Open to
 * Close. Nothing reports the end of a sound, so finished voices are released when a later call
 * looks for them. With no device open, starting a voice returns 0 and calls on ids do nothing,
 * while mute and channel volumes are still remembered.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/StreamCursor.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// A streamed voice keeps this many buffers of this length queued: about a second of sound, so a
// refill that comes late by most of a second still does not starve the mixer.
constexpr int kStreamBuffers = 4;
constexpr float kStreamBufferSeconds = 0.25f;
// Far shorter than one buffer's 0.25 s, so at normal pitch a used buffer is refilled while others
// are still queued.
constexpr auto kStreamPoll = std::chrono::milliseconds(40);

// One slot of the voice table. Slots are reused, and generation goes up at each release so that an
// id from an earlier use no longer matches.
struct Voice {
  uint32_t generation = 1;
  bool active = false;
  ALuint source = 0;
  std::shared_ptr<const AudioClip> clip;
  AudioDevice::VoiceSettings settings;
  uint64_t startOrder = 0;
  // Set on voices the device-wide pause has halted, so that resuming restarts just those.
  bool heldByPause = false;
  // Streaming only.
  bool streamed = false;
  std::array<ALuint, kStreamBuffers> buffers{};
  StreamCursor cursor;
  // The clip has no more data to queue; buffers already queued may still be playing.
  bool streamDone = false;
  size_t playedFrames = 0;  // in buffers already unqueued
};

// Holds the clip weakly, so the cache does not keep a clip in memory that nobody else uses.
struct CachedBuffer {
  std::weak_ptr<const AudioClip> clip;
  ALuint buffer = 0;
};

struct DeviceState {
  std::mutex lock;  // every field below, and every call into the audio library
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::string name;
  bool muted = false;
  bool paused = false;
  std::array<float, kAudioChannelCount> channelVolume{1, 1};
  std::vector<Voice> voices;  // slot index + 1 and generation make a VoiceId
  // Sources not in use by a voice; allSources lists these and the ones in use, for deletion at
  // Close.
  std::vector<ALuint> freeSources;
  std::vector<ALuint> allSources;
  std::vector<CachedBuffer> buffers;
  // Cleared by Open and not by Close, so the counts can still be read after the device is shut.
  std::map<std::string, int, std::less<>> playCounts;
  uint64_t nextStartOrder = 1;
  bool warnedNoDevice = false;

  std::thread streamer;
  std::condition_variable wake;
  bool stopStreamer = false;

  // A run that ends without Close must still not leave the streaming thread running.
  ~DeviceState() {
    {
      // Setting the flag under the lock keeps the streamer from missing it between its test and
      // its wait. The lock is let go before the join because the thread needs it to wake up and
      // leave.
      std::lock_guard guard(lock);
      stopStreamer = true;
    }
    wake.notify_all();
    if (streamer.joinable()) streamer.join();
  }
};

DeviceState& S() {
  static DeviceState state;
  return state;
}

// Slot 2 with generation 5 gives 0x500000003. Adding 1 to the slot keeps an id from being 0, which
// stands for no voice.
AudioDevice::VoiceId MakeId(size_t slot, uint32_t generation) { return (uint64_t(generation) << 32) | (slot + 1); }

Voice* Find(DeviceState& s, AudioDevice::VoiceId id) {
  if (!s.context || id == 0) return nullptr;
  // If the low half is 0, this wraps to a huge index, which the bounds test below rejects.
  size_t slot = static_cast<size_t>(id & 0xffffffffu) - 1;
  uint32_t generation = static_cast<uint32_t>(id >> 32);
  if (slot >= s.voices.size()) return nullptr;
  Voice& v = s.voices[slot];
  return v.active && v.generation == generation ? &v : nullptr;
}

ALenum Format(const AudioClip& clip) { return clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

float Gain(const DeviceState& s, const AudioDevice::VoiceSettings& settings) {
  // Mute is not part of this product; it acts on the listener's gain.
  return std::clamp(settings.volume, 0.0f, 1.0f) * s.channelVolume[static_cast<size_t>(settings.channel)];
}

void Apply(DeviceState& s, Voice& v) {
  alSourcef(v.source, AL_GAIN, Gain(s, v.settings));
  alSourcef(v.source, AL_PITCH, std::clamp(v.settings.pitch, 0.05f, 8.0f));
  // A streamed clip loops by wrapping its reads; the source itself must run off its queue.
  alSourcei(v.source, AL_LOOPING, v.settings.loop && !v.streamed ? AL_TRUE : AL_FALSE);
}

ALint SourceState(ALuint source) {
  // If the query fails the value stays at stopped, so the voice counts as ended rather than
  // playing on for good.
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

// Gives the source back to the free list and makes the voice's id stale. The order matters: a
// source must be stopped before its buffer is detached, and OpenAL refuses to delete buffers still
// attached to a source. A static buffer stays in the cache for the next play.
void Release(DeviceState& s, Voice& v) {
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, 0);
  if (v.streamed) alDeleteBuffers(kStreamBuffers, v.buffers.data());
  s.freeSources.push_back(v.source);
  const uint32_t next = v.generation + 1;
  v = Voice{};
  v.generation = next;
}

bool Finished(const Voice& v) {
  if (v.heldByPause) return false;
  if (SourceState(v.source) != AL_STOPPED) return false;
  // A stream that ran dry because its refill came late is restarted, not ended.
  return !v.streamed || v.streamDone;
}

void ReapFinished(DeviceState& s) {
  for (Voice& v : s.voices) {
    if (v.active && Finished(v)) Release(s, v);
  }
}

ALuint StaticBuffer(DeviceState& s, const std::shared_ptr<const AudioClip>& clip) {
  // A voice holds its clip by shared_ptr, so an expired clip has no voice left using its buffer
  // and the buffer can be deleted.
  std::erase_if(s.buffers, [](const CachedBuffer& b) {
    if (!b.clip.expired()) return false;
    alDeleteBuffers(1, &b.buffer);
    return true;
  });
  for (const CachedBuffer& b : s.buffers) {
    // Neither pointer ordering before the other means both share one owner, so the clip is found
    // without locking the weak pointer.
    if (!b.clip.owner_before(clip) && !clip.owner_before(b.clip)) return b.buffer;
  }
  ALuint buffer = 0;
  // Clears any older error, so that the test below reports on these two calls alone.
  alGetError();
  alGenBuffers(1, &buffer);
  alBufferData(buffer, Format(*clip), clip->pcm().data(), static_cast<ALsizei>(clip->pcm().size() * sizeof(int16_t)),
               clip->sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    if (buffer) alDeleteBuffers(1, &buffer);
    Log::Warning("audio", "the clip '" + clip->name() + "' could not be loaded into the device");
    return 0;
  }
  s.buffers.push_back({clip, buffer});
  return buffer;
}

// Writes the next chunk into `buffer`; false when the clip has nothing left to give.
bool FillStreamBuffer(Voice& v, ALuint buffer) {
  const AudioClip& clip = *v.clip;
  // At 44100 Hz in stereo this is 11025 frames, or 22050 samples.
  std::vector<int16_t> chunk(static_cast<size_t>(kStreamBufferSeconds * clip.sampleRate()) *
                             static_cast<size_t>(clip.channels()));
  size_t frames = v.cursor.Fill(clip, v.settings.loop, chunk);
  if (frames == 0) {
    v.streamDone = true;
    return false;
  }
  // The last chunk of a clip can be short, so the size comes from the frames filled and not from
  // the chunk.
  alBufferData(buffer, Format(clip), chunk.data(),
               static_cast<ALsizei>(frames * static_cast<size_t>(clip.channels()) * sizeof(int16_t)),
               clip.sampleRate());
  return true;
}

void RefillStreams(DeviceState& s) {
  for (Voice& v : s.voices) {
    if (!v.active || !v.streamed || v.streamDone) continue;
    ALint processed = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(v.source, 1, &buffer);
      ALint bytes = 0;
      alGetBufferi(buffer, AL_SIZE, &bytes);
      // The size has to be read before the refill gives the buffer new data. 44100 bytes of 16-bit
      // stereo are 11025 frames.
      v.playedFrames += static_cast<size_t>(bytes) / (static_cast<size_t>(v.clip->channels()) * sizeof(int16_t));
      // A buffer with nothing to hold stays off the queue; its name is still in v.buffers, so
      // Release deletes it.
      if (FillStreamBuffer(v, buffer)) alSourceQueueBuffers(v.source, 1, &buffer);
    }
    // A source that plays through its whole queue stops by itself and does not resume when buffers
    // are added, so it has to be started again.
    if (!v.heldByPause && !v.streamDone && SourceState(v.source) == AL_STOPPED) alSourcePlay(v.source);
  }
}

void StreamerLoop(DeviceState& s) {
  std::unique_lock guard(s.lock);
  while (!s.stopStreamer) {
    RefillStreams(s);
    // The wait lets go of the lock, which is when other threads get to use the device; a stop
    // request ends it early.
    s.wake.wait_for(guard, kStreamPoll, [&s] { return s.stopStreamer; });
  }
}

// A free library source, or the oldest voice that does not loop, given up for the new one.
ALuint TakeSource(DeviceState& s) {
  if (!s.freeSources.empty()) {
    ALuint source = s.freeSources.back();
    s.freeSources.pop_back();
    return source;
  }
  // Sources are made on demand up to the limit. The library may refuse sooner, and then a voice is
  // given up as if the limit had been reached.
  if (static_cast<int>(s.allSources.size()) < AudioDevice::kMaxVoices) {
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() == AL_NO_ERROR) {
      s.allSources.push_back(source);
      return source;
    }
  }
  Voice* oldest = nullptr;
  for (Voice& v : s.voices) {
    if (v.active && !v.settings.loop && (!oldest || v.startOrder < oldest->startOrder)) oldest = &v;
  }
  // All voices in use are looping, and those are not given up, so the new sound is not played.
  if (!oldest) return 0;
  Release(s, *oldest);
  // The free list was empty on the way here, so its last entry is the source just released.
  ALuint source = s.freeSources.back();
  s.freeSources.pop_back();
  return source;
}

// Slots are reused and not erased, because ids carry the slot's index. Growing the table can move
// the voices, so a Voice reference must be taken after this call.
size_t FreeSlot(DeviceState& s) {
  for (size_t i = 0; i < s.voices.size(); ++i) {
    if (!s.voices[i].active) return i;
  }
  s.voices.emplace_back();
  return s.voices.size() - 1;
}

// The sound system underneath prints its own complaints on the error stream when it finds no
// card; the one line the game logs says the same. Only the opening call is silenced.
ALCdevice* OpenQuietly() {
  // Redirects the process's error stream to /dev/null for one call and then puts it back. Output
  // from other threads is lost in that time too. If either descriptor can't be had, the device is
  // opened without silencing.
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  ALCdevice* device = alcOpenDevice(nullptr);
  if (saved >= 0 && null >= 0) {
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
  }
  if (null >= 0) close(null);
  if (saved >= 0) close(saved);
  return device;
}

}  // namespace

bool AudioDevice::Open() {
  DeviceState& s = S();
  std::lock_guard guard(s.lock);
  if (s.context) return true;
  // The library's own diagnostics would add lines of their own to ours; an explicit setting wins.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  s.device = OpenQuietly();
  if (!s.device) {
    if (!s.warnedNoDevice) Log::Warning("audio", "no sound device: the game runs silent");
    // Open may be called again after a failure; the warning is logged once per run.
    s.warnedNoDevice = true;
    return false;
  }
  std::vector<ALCint> attributes;
  // Several loud sounds at once are limited rather than clipped at full scale.
  if (alcIsExtensionPresent(s.device, "ALC_SOFT_output_limiter")) {
    attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE});
  }
  // The attribute list has to end in a zero, even when it holds nothing else.
  attributes.push_back(0);
  s.context = alcCreateContext(s.device, attributes.data());
  if (!s.context || !alcMakeContextCurrent(s.context)) {
    if (s.context) alcDestroyContext(s.context);
    alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
    if (!s.warnedNoDevice) Log::Warning("audio", "the sound device could not be started: the game runs silent");
    s.warnedNoDevice = true;
    return false;
  }
  const ALCchar* name = alcGetString(s.device, ALC_DEVICE_SPECIFIER);
  s.name = name ? name : "";
  // Applies a mute that was set while no device was open.
  alListenerf(AL_GAIN, s.muted ? 0.0f : 1.0f);
  s.playCounts.clear();
  // Close leaves this set, so it must be cleared before the thread starts or the new streamer
  // would leave at once.
  s.stopStreamer = false;
  // The thread waits on the lock until Open returns. std::ref is needed because std::thread copies
  // its arguments and the state can't be copied.
  s.streamer = std::thread(StreamerLoop, std::ref(s));
  Log::Info("audio", "sound on '" + s.name + "'");
  return true;
}

// Stops the streamer first, with the lock released so that it can finish, then takes everything
// down in order: voices, sources, buffers, context, device. Buffers attached to a source can't be
// deleted, and neither can a context that is current. Mute and channel volumes are kept for the
// next Open.
void AudioDevice::Close() {
  DeviceState& s = S();
  {
    std::lock_guard guard(s.lock);
    if (!s.context) return;
    s.stopStreamer = true;
  }
  s.wake.notify_all();
  if (s.streamer.joinable()) s.streamer.join();
  std::lock_guard guard(s.lock);
  std::string played;
  for (const auto& [name, count] : s.playCounts) played += " " + name + " x" + std::to_string(count);
  Log::Info("audio", "sound off; played:" + (played.empty() ? std::string(" nothing") : played));
  for (Voice& v : s.voices) {
    if (v.active) Release(s, v);
  }
  s.voices.clear();
  if (!s.allSources.empty()) alDeleteSources(static_cast<ALsizei>(s.allSources.size()), s.allSources.data());
  s.allSources.clear();
  s.freeSources.clear();
  for (const CachedBuffer& b : s.buffers) alDeleteBuffers(1, &b.buffer);
  s.buffers.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(s.context);
  alcCloseDevice(s.device);
  s.context = nullptr;
  s.device = nullptr;
  s.paused = false;
}

bool AudioDevice::isOpen() {
  DeviceState& s = S();
  std::lock_guard guard(s.lock);
  return s.context != nullptr;
}

void AudioDevice::SetMuted(bool muted) {
  DeviceState& s = S();
  std::lock_guard guard(s.lock);
  s.muted = muted;
  // Muting turns down the listener and leaves the voices running, so after unmuting a sound is
  // heard from where it has got to.
  if (s.context) alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
}

bool AudioDevice::muted() {
  DeviceState& s = S();
  std::lock_guard guard(s.lock);
  return s.muted;
}

void AudioDevice::SetPaused(bool paused) {
  DeviceState& s = S();
  std::lock_guard guard(s.lock);
  if (!s.context || s.paused == paused) return;
  s.paused = paused;
  for (Voice& v : s.voices) {
    if (!v.active) continue;
    // Sources that have already ended are left unmarked, so resuming does not play them again.
    if (paused && SourceState(v.source) == AL_PLAYING) {
      alSourcePause(v.source);
      v.heldByPause = true;
    } else if (!paused && v.heldByPause) {
      alSourcePlay(v.source);
      v.heldByPause = false;
    }
  }
}

bool AudioDevice::paused() {
  DeviceState& s = S();
  std::lock_guard guard(s.lock);
  return s.paused;
}

void AudioDevice::SetChannelVolume(AudioChannel channel, float volume) {
  DeviceState& s = S();
  std::lock_guard guard(s.lock);
  // Stored even with no device open; voices started later pick it up through Apply.
  s.channelVolume[static_cast<size_t>(channel)] = std::clamp(volume, 0.0f, 1.0f);
  if (!s.context) return;
  for (Voice& v : s.voices) {
    if (v.active && v.settings.channel == channel) Apply(s, v);
  }
}

float AudioDevice::ChannelVolume(AudioChannel channel) {
  DeviceState& s = S();
  std::lock_guard guard(s.lock);
  return s.channelVolume[static_cast<size_t>(channel)];
}

int AudioDevice::PlayCount(std::string_view clipName) {
  DeviceState& s = S();
  std::lock_guard guard(s.lock);
  auto it = s.playCounts.find(clipName);
  return it == s.playCounts.end() ? 0 : it->second;
}

int AudioDevice::activeVoices() {
  DeviceState& s = S();
  std::lock_guard guard(s.lock);
  if (!s.context) return 0;
  // Without this, sounds that have ended would still be counted.
  ReapFinished(s);
  return static_cast<int>(std::ranges::count_if(s.voices, [](const Voice& v) { return v.active; }));
}

AudioDevice::VoiceId AudioDevice::StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
  DeviceState& s = S();
  std::lock_guard guard(s.lock);
  if (!s.context || !clip || clip->frames() == 0) return 0;
  // Frees finished voices first, so that a sound still playing is not given up while an ended one
  // holds a source.
  ReapFinished(s);
  const bool streamed = clip->streamed();
  // The buffer comes before the source: if the clip can't be loaded, no other voice has been cut
  // off for it.
  ALuint buffer = streamed ? 0 : StaticBuffer(s, clip);
  if (!streamed && !buffer) return 0;
  ALuint source = TakeSource(s);
  if (!source) return 0;
  // TakeSource may have released a voice, so asking for the slot afterwards lets that slot be used
  // again.
  size_t slot = FreeSlot(s);
  Voice& v = s.voices[slot];
  v.active = true;
  v.source = source;
  v.clip = std::move(clip);
  v.settings = settings;
  v.startOrder = s.nextStartOrder++;
  v.streamed = streamed;
  Apply(s, v);
  if (streamed) {
    alGenBuffers(kStreamBuffers, v.buffers.data());
    // The queue is filled here and does not wait for the streaming thread. A clip that runs out
    // early leaves the remaining buffers unqueued.
    for (ALuint b : v.buffers) {
      if (FillStreamBuffer(v, b)) alSourceQueueBuffers(v.source, 1, &b);
    }
  } else {
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
  }
  alSourcePlay(v.source);
  if (s.paused) {
    // Pausing acts on a playing source, so a voice started during a pause is played first and then
    // held; resuming picks it up with the others.
    alSourcePause(v.source);
    v.heldByPause = true;
  }
  ++s.playCounts[v.clip->name()];
  return MakeId(slot, v.generation);
}

void AudioDevice::UpdateVoice(VoiceId voice, const VoiceSettings& settings) {
  DeviceState& s = S();
  std::lock_guard guard(s.lock);
  Voice* v = Find(s, voice);
  // An id whose voice has ended and been released is ignored.
  if (!v) return;
  v->settings = settings;
  Apply(s, *v);
}

void AudioDevice::StopVoice(VoiceId voice) {
  DeviceState& s = S();
  std::lock_guard guard(s.lock);
  if (Voice* v = Find(s, voice)) Release(s, *v);
}

bool AudioDevice::IsVoicePlaying(VoiceId voice) {
  DeviceState& s = S();
  std::lock_guard guard(s.lock);
  Voice* v = Find(s, voice);
  if (!v) return false;
  // Asking also cleans up: a finished voice is released here and its id goes stale. A voice held
  // by the pause still counts as playing.
  if (Finished(*v)) {
    Release(s, *v);
    return false;
  }
  return true;
}

float AudioDevice::VoicePosition(VoiceId voice) {
  DeviceState& s = S();
  std::lock_guard guard(s.lock);
  Voice* v = Find(s, voice);
  if (!v) return 0;
  ALint offset = 0;
  alGetSourcei(v->source, AL_SAMPLE_OFFSET, &offset);
  // The offset counts from the start of the present queue, so frames in buffers already taken off
  // are added. The remainder handles loops: 496125 frames into a looping 10 s clip at 44100 Hz
  // leaves 55125, or 1.25 s.
  size_t frame = (v->playedFrames + static_cast<size_t>(std::max(offset, 0))) % std::max<size_t>(v->clip->frames(), 1);
  return static_cast<float>(frame) / static_cast<float>(v->clip->sampleRate());
}

float AudioDevice::VoiceOutputGain(VoiceId voice) {
  DeviceState& s = S();
  std::lock_guard guard(s.lock);
  Voice* v = Find(s, voice);
  if (!v) return 0;
  ALfloat gain = 0, master = 0;
  alGetSourcef(v->source, AL_GAIN, &gain);
  alGetListenerf(AL_GAIN, &master);
  // The listener's gain is 0 while muted, so the result is 0 then, whatever the voice's own
  // volume.
  return gain * master;
}

}  // namespace engine
