#pragma once
// One number for the state of the run at this instant: every competitor's position, member count,
// score, kills and state, the match and game clocks, the random service's state and the player's
// record (gold, experience, level, skins, check-in, wheel, boosts, name). Two runs that agree on it
// every second played the same match and paid the same.

#include <cstdint>

namespace game {

uint64_t MatchStateHash();

}  // namespace game
