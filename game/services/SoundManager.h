#pragma once
// The game's sound player: six numbered playback layers (0 music, 1 effects and clicks, 2 the
// sounds of AudioTool), a clip cache by resource path emptied at each scene load, and a one-shot
// that plays at most once per cooldown.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/app/SingletonMono.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class SoundManager : public SingletonMono<SoundManager> {
  THRONG_COMPONENT(SoundManager)
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  static constexpr int layerCount = 6;

  std::array<engine::Handle<engine::AudioSource>, layerCount> effPlyers;
  engine::Handle<engine::AudioSource> musicPlyer;  // loops; nothing plays on it
  // Resource path to clip; a path that has no clip is kept as none until the next scene load.
  std::map<std::string, Clip, std::less<>> effclips;
  float nextTime = 0;  // game clock before which the throttled one-shot stays silent, s
  float cd = 0;        // its last cooldown, s

  SoundManager() = default;
  // A copy builds its own layers.
  SoundManager(const SoundManager& other) : SingletonMono<SoundManager>(other) {}

  Clip Load(std::string_view fname);
  Clip GetClip(std::string_view fname);

  void PlayEffect(std::string_view fname, int layer, bool isloop);
  void PlayEffect(const Clip& clip, int layer, bool isloop);
  void PlayEffectOneShot(std::string_view fname, int layer, bool isloop);
  void PlayEffectOneShot(const Clip& clip, int layer, bool isloop);
  // Silent until `t` seconds of game clock after the last sound it let through.
  void PlayEffectOneShot(std::string_view fname, float t, int layer, bool isloop);
  void PlaySound(std::string_view name);  // "Sound/sfx/{name}" on layer 1
  void PlayMusic(std::string_view name);  // "Sound/bgm/{name}" on layer 0, looping
  void Stop(int layer);
  void StopMusic() { Stop(0); }
  void StopSound() { Stop(1); }
  void SetMusicVolume(float v) { SetVolumeByLayer(0, v); }
  void SetSoundVolume(float v) { SetVolumeByLayer(1, v); }
  // Layers 6 and up are ignored (and read as volume 0).
  void SetVolumeByLayer(int layer, float volume);
  float GetVolumeByLayer(int layer) const;
  void SetPitchByLayer(int layer, float pitch);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::AudioSource* Layer(int layer) const;
  int sceneLoadListener = 0;
};

}  // namespace game
