#pragma once
// One number for the state of the match at this instant: every competitor's position, member
// count, score, kills and state, the match and game clocks, and the random service's state. Two
// runs that agree on it every second played the same match.

#include <cstdint>

namespace game {

uint64_t MatchStateHash();

}  // namespace game
