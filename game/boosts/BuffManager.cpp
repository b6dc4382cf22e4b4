/*
 * Starts and stops the boosts found among this object's children, driven by messages. A UseBuff
 * during a fight plays the boost at once; at other times its name waits in managed until GameFight
 * arrives and OpenManaged plays the queue.
 */
#include "game/boosts/BuffManager.h"

#include <algorithm>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "game/app/MsgCenter.h"
#include "game/app/MsgPayloads.h"
#include "game/boosts/MagneticBuff.h"
#include "game/boosts/SpeedBuff.h"
#include "game/data/PlayerData.h"
#include "game/match/GameScene.h"

namespace game {

void BuffManager::Awake() {
  SingletonMono<BuffManager>::Awake();
  // A boost that is not found gets no map entry, so Buff returns nullptr for its name and requests
  // for it are dropped.
  if (auto* speed = gameObject().GetComponentInChildren<SpeedBuff>(true)) buffs["speed"] = speed;
  if (auto* magnet = gameObject().GetComponentInChildren<MagneticBuff>(true)) buffs["magnetic"] = magnet;
}

IBuff* BuffManager::Buff(const std::string& name) const {
  auto found = buffs.find(name);
  return found == buffs.end() ? nullptr : dynamic_cast<IBuff*>(found->second.get());
}

void BuffManager::OnEnable() { Listen(true); }
void BuffManager::OnDisable() { Listen(false); }

void BuffManager::Listen(bool listen) {
  using Delegate = game::EventListenerDelegate;
  // The same table serves both directions: removal finds a listener by equality, so the delegates
  // built on disable must equal those built on enable.
  const std::pair<MsgType, Delegate> listeners[] = {
      {MsgType::UseBuff, Delegate::Bind(this, &BuffManager::EventListenerDelegate)},
      {MsgType::GameEnd, Delegate::Bind(this, &BuffManager::OnStop)},
      {MsgType::LocalPlayerDie, Delegate::Bind(this, &BuffManager::OnStop)},
      {MsgType::GameFight, Delegate::Bind(this, &BuffManager::OpenManaged)},
  };
  MsgCenter& center = MsgCenter::Instance();
  for (const auto& [type, listener] : listeners) center.Observe(type, listener, listen);
}

void BuffManager::EventListenerDelegate(MsgType, const MsgArgs& args) {
  std::optional<UseBuffPayload> use = UseBuffPayload::Read(args);
  IBuff* buff = use ? Buff(use->name) : nullptr;
  if (!buff) return;
  GameScene* scene = GameScene::Current();
  if (scene && scene->State() == SceneState::Fight) {
    // Names queued below were already resolved by Buff, and each is held once however often it is
    // requested.
    buff->Play();
  } else if (std::ranges::find(managed, use->name) == managed.end()) {
    managed.push_back(use->name);
  }
}

void BuffManager::OpenManaged(MsgType, const MsgArgs&) {
  // The queue is emptied before any boost plays, so a name queued while Play runs goes into a
  // fresh list and not the one being walked.
  std::vector<std::string> pending = std::move(managed);
  managed.clear();
  PlayerData& data = PlayerData::Instance();
  // A boost paid for before a quit comes back as in use, with no press to queue it.
  for (auto [inUse, name] :
       {std::pair{data.speedBuffUseFlag, "speed"}, std::pair{data.magneticBuffUseFlag, "magnetic"}}) {
    // The name check stops a double start: with "speed" queued and both flags set, pending becomes
    // "speed", "magnetic" and each plays once.
    if (inUse && std::ranges::find(pending, name) == pending.end()) pending.emplace_back(name);
  }
  for (const std::string& name : pending) {
    if (IBuff* buff = Buff(name)) buff->Play();
  }
  data.EndBuffsInUse();
}

// Stop reaches each boost whether or not it was played. The queue is left alone, so names waiting
// in managed still start at the next GameFight.
void BuffManager::StopAll() {
  for (const auto& [name, component] : buffs) {
    if (auto* buff = dynamic_cast<IBuff*>(component.get())) buff->Stop();
  }
}

}  // namespace game
