#pragma once
// What the crowd's messages carry, each read and checked in one place; a value that is missing or
// of another type reads as empty (and the log says so when it was there).

#include "game/app/EventListenerDelegate.h"
#include "game/crowd/LeaderMember.h"

namespace game {

class RoleControl;

// RoleDie: the leader that lost its last contact and the one that took it (either may be missing).
struct RoleDiePayload {
  RoleControl* dead = nullptr;
  RoleControl* killer = nullptr;
  static RoleDiePayload Read(const MsgArgs& args);
};

// CollectMsg: the member that picked up a skin piece.
struct CollectPayload {
  MemberPtr member;
  static CollectPayload Read(const MsgArgs& args);
};

}  // namespace game
