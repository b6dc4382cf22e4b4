#pragma once
// What the player record has to tell the player and no screen has shown yet. The record leaves its
// notices here; the home panel takes them when it looks, and they wait while it is hidden.

#include <deque>

namespace game {

struct PlayerNotices {
  // Resource ids of newly unlocked skins to announce, oldest first: one pass can unlock several, and
  // the pop-up shows one at a time, so the others wait for the next look at the notices.
  std::deque<int> skinids;
  bool uplevel = false;  // a level-up not yet announced
};

}  // namespace game
