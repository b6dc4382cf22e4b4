#pragma once
// Notices the player record leaves for the home panel to announce: a level-up and a newly unlocked skin.

namespace game {

struct HomeNotice {
  static inline bool uplevel = false;  // a level-up happened and has not been announced yet
  static inline int skinid = 0;        // resource id of a newly unlocked skin to announce; 0 for none
};

}  // namespace game
