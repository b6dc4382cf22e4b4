#pragma once
// How a skin is unlocked; the skin table stores these values as ints in `SkinValue::unlock`.

#include <cstdint>

namespace game {

enum class SkinUnlockType : int32_t {
  Free = 1,     // owned from the start
  Gold = 2,     // bought in the shop; `use` is the price
  Login = 3,    // login streak of at least `use` days
  People = 4,   // best crowd size of at least `use`
  Kill = 5,     // best kill count of at least `use`
  Level = 6,    // player level of at least `use`
  Collect = 7,  // `use` pieces collected in matches
};

}  // namespace game
