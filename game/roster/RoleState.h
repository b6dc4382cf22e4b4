#pragma once
// The stage of a competitor in a match (stored as a 32-bit int).

#include <cstdint>

namespace game {

enum class RoleState : int32_t { Init = 0, Fight = 1, Dead = 2, Complate = 3 };

}  // namespace game
