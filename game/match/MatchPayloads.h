#pragma once
// What the match's messages carry, read and checked in one place; a value that is missing or of
// another type reads as empty (and the log says so when it was there).

#include <memory>

#include "game/app/EventListenerDelegate.h"
#include "game/roster/Role.h"

namespace game {

// LocalPlayerDie: the player's record, the record of whoever took the last contact, and the
// seconds the fight had lasted. The kill panel opens with the same values.
struct LocalPlayerDiePayload {
  std::shared_ptr<Role> dead;
  std::shared_ptr<Role> killer;
  float elapsed = 0;
  static LocalPlayerDiePayload Read(const MsgArgs& args);
};

}  // namespace game
