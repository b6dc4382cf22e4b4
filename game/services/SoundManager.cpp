/*
 * Plays sounds on numbered layers, each an audio source that Awake creates on this object. Calls
 * by path go through GetClip, which fills the cache, and on to the overload that takes a clip,
 * where Layer checks the number and gives the source. PlayEffect replaces the layer's clip, while
 * PlayEffectOneShot leaves it in place. Awake must run before anything plays, since the layer
 * handles are empty until then.
 */
#include "game/services/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/app/PathE.h"
#include "game/services/GameSettings.h"

namespace game {

namespace {

// SoundManager.h writes these two numbers out in StopMusic, StopSound and the music and sound
// volume setters, so change both places together.
constexpr int kMusicLayer = 0;
constexpr int kEffectLayer = 1;

}  // namespace

void SoundManager::Awake() {
  SingletonMono<SoundManager>::Awake();
  for (int i = 0; i < layerCount; ++i) {
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    // The music layer follows the music channel's volume; every other layer is an effect.
    source->channel = i == kMusicLayer ? engine::AudioChannel::Music : engine::AudioChannel::Effects;
    effPlyers[static_cast<size_t>(i)] = source;
  }
  auto* loopSource = gameObject().AddComponent<engine::AudioSource>();
  loopSource->loop = true;
  loopSource->channel = engine::AudioChannel::Music;
  musicPlyer = loopSource;
  // The player's music and sound choices hold from the first note.
  GameSettings::Apply();
}

void SoundManager::OnEnable() {
  // The listener holds a handle rather than the bare pointer, so a scene load after the manager is
  // gone finds null and does nothing.
  engine::Handle<SoundManager> self(this);
  sceneLoadListener = engine::SceneManager::AddSceneLoadedListener([self](engine::Scene&) {
    if (SoundManager* manager = self.get()) manager->effclips.clear();
  });
}

void SoundManager::OnDisable() {
  engine::SceneManager::RemoveSceneLoadedListener(sceneLoadListener);
  sceneLoadListener = 0;
}

SoundManager::Clip SoundManager::Load(std::string_view fname) {
  Clip clip = engine::AudioClip::Load(fname);
  if (!clip) engine::Log::Warning("没有找到音效" + std::string(fname));
  return clip;
}

SoundManager::Clip SoundManager::GetClip(std::string_view fname) {
  if (auto it = effclips.find(fname); it != effclips.end()) return it->second;
  Clip clip = Load(fname);
  // A failed load is cached too, as a null clip, so a missing path is searched for and warned
  // about once per scene load rather than at every play.
  effclips.emplace(std::string(fname), clip);
  return clip;
}

// Null for a number outside 0 to 5, with a warning, and also when the source itself is gone, so
// callers must test the result.
engine::AudioSource* SoundManager::Layer(int layer) const {
  if (layer < 0 || layer >= layerCount) {
    engine::Log::Warning("audio", "no sound layer " + std::to_string(layer));
    return nullptr;
  }
  return effPlyers[static_cast<size_t>(layer)].get();
}

void SoundManager::PlayEffect(std::string_view fname, int layer, bool isloop) {
  PlayEffect(GetClip(fname), layer, isloop);
}

void SoundManager::PlayEffect(const Clip& clip, int layer, bool isloop) {
  engine::AudioSource* source = Layer(layer);
  if (!source) return;
  source->clip = clip;
  source->set_loop(isloop);
  source->Play();
}

void SoundManager::PlayEffectOneShot(std::string_view fname, int layer, bool isloop) {
  PlayEffectOneShot(GetClip(fname), layer, isloop);
}

void SoundManager::PlayEffectOneShot(const Clip& clip, int layer, bool isloop) {
  engine::AudioSource* source = Layer(layer);
  if (!source) return;
  // The flag is set on the layer's source, which this sound shares with a clip started by
  // PlayEffect.
  source->set_loop(isloop);
  source->PlayOneShot(clip);
}

void SoundManager::PlayEffectOneShot(std::string_view fname, float t, int, bool) {
  // One nextTime serves all paths: with t = 0.1, a sound let through at 5.0 s silences any other
  // throttled one until 5.1 s. The last two arguments are ignored.
  const float now = engine::Time::time();
  if (now < nextTime) return;
  cd = t;
  nextTime = now + t;
  // Its callers all ask for the effects layer without looping.
  PlayEffectOneShot(GetClip(fname), kEffectLayer, false);
}

void SoundManager::PlaySound(std::string_view name) { PlayEffect(PathE::toSoundPath(name), kEffectLayer, false); }

// Goes through PlayEffect, so a new track replaces the layer's clip.
void SoundManager::PlayMusic(std::string_view name) { PlayEffect(PathE::toMusicPath(name), kMusicLayer, true); }

void SoundManager::Stop(int layer) {
  if (engine::AudioSource* source = Layer(layer)) source->Stop();
}

void SoundManager::SetVolumeByLayer(int layer, float volume) {
  // Checked here instead of through Layer, so a bad number is ignored without a warning.
  if (layer < 0 || layer >= layerCount) return;
  if (engine::AudioSource* source = effPlyers[static_cast<size_t>(layer)].get()) source->set_volume(volume);
}

float SoundManager::GetVolumeByLayer(int layer) const {
  if (layer < 0 || layer >= layerCount) return 0;
  engine::AudioSource* source = effPlyers[static_cast<size_t>(layer)].get();
  return source ? source->volume() : 0;
}

void SoundManager::SetPitchByLayer(int layer, float pitch) {
  if (layer < 0 || layer >= layerCount) return;
  if (engine::AudioSource* source = effPlyers[static_cast<size_t>(layer)].get()) source->set_pitch(pitch);
}

}  // namespace game
