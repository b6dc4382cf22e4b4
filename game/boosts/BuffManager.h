#pragma once
// Starts and stops the player's boosts by name: a request before the fight is remembered until the
// fight starts, and every boost ends with the match or the player's death.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/app/EventListenerDelegate.h"
#include "game/app/SingletonMono.h"

namespace game {

class IBuff;

class BuffManager : public SingletonMono<BuffManager> {
  THRONG_COMPONENT(BuffManager)
 public:
  // The buff components by name ("speed", "magnetic"), found among the manager's descendants.
  std::map<std::string, engine::Handle<engine::Component>> buffs;
  std::vector<std::string> managed;  // asked for before the fight, in request order, no duplicates

  BuffManager() = default;
  // A copy finds its own buffs when created.
  BuffManager(const BuffManager& other) : SingletonMono<BuffManager>(other) {}

  IBuff* Buff(const std::string& name) const;

  // The UseBuff listener: [0] the buff's name.
  void EventListenerDelegate(MsgType type, const MsgArgs& args);
  void StopAll();
  void OpenManaged(MsgType type, const MsgArgs& args);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnStop(MsgType, const MsgArgs&) { StopAll(); }
  void Listen(bool listen);
};

}  // namespace game
