#pragma once
// The record of one competitor in a match: its stage, rank, kills, skin, name and control.

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "game/roster/RoleGroup.h"
#include "game/roster/RoleState.h"

namespace engine {
class SceneObject;
}

namespace game {

class RoleBody;
class RoleControl;

// Held by the roster through shared pointers; leaders keep a weak reference for their crown.
class Role : public std::enable_shared_from_this<Role> {
 public:
  int Index = 0;       // spawn slot: -1 for the local player, 0.. for robots
  int ExtraScore = 0;  // members bought for this match (local player)
  RoleState state = RoleState::Init;
  int resID = 0;
  engine::Handle<RoleControl> control;
  std::string name;
  RoleGroup groupName = RoleGroup::Player0;
  bool isSelf = false;

  int KillCount() const { return _killcount; }
  void SetKillCount(int count) { _killcount = count; }
  int Rank() const { return _rank; }
  // Also refreshes the leader's crown.
  void SetRank(int rank);
  const std::string& Name() const { return name; }
  int MemberCount() const;
  int Score() const { return MemberCount() + 1; }  // the leader counts itself
  // The leader's child "hud", found on first use.
  engine::SceneObject* Hud();

  void Init();
  void OnFight();
  void OnDead();
  void OnRelive();
  void OnComplate();
  void OnDestroy();

 private:
  RoleBody* Body() const;

  int _killcount = 0;
  int _rank = 0;
  engine::Handle<engine::SceneObject> hud;
};

}  // namespace game
