#pragma once
// The stage of the match scene (stored as a 32-bit int).

#include <cstdint>

namespace game {

enum class SceneState : int32_t { Non = 0, Preparing = 1, Prepared = 2, Fight = 3, Complate = 4 };

}  // namespace game
